// MeshRenderer: draws a mesh at its object's Transform: the mesh asset when `meshAsset` is set, else one of the
// built-in primitives. Colours are kept by property name; "_BaseColor" is the one drawn (authored as "color"),
// "_EmissionColor" the light the surface gives off itself (authored as "emission"; black: none). The mesh has one
// blend shape, index 0: its molten form, weighted 0..100.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/math/Color.h"
#include "ember/mesh/Mesh.h"
#include "ember/mesh/PrimitiveMesh.h"

#include <map>
#include <string>

namespace ember {

class MeshRenderer : public Behaviour {
    EMBER_TYPE(MeshRenderer, Behaviour)
public:
    static constexpr const char* kBaseColor = "_BaseColor";
    static constexpr const char* kEmissionColor = "_EmissionColor";

    PrimitiveMesh::Kind mesh() const { return mesh_; }
    void SetMesh(PrimitiveMesh::Kind kind) { mesh_ = kind; }
    Mesh* meshAsset() const { return meshAsset_.Get(); }
    // What is drawn, on the CPU: the asset's data or the primitive's.
    const MeshData& meshData() const;

    void SetColor(const std::string& property, Color color);
    // Throws std::invalid_argument naming a property that was never set.
    Color GetColor(const std::string& property) const;
    Color color() const { return color_; }
    Color emission() const { return emission_; }

    // Throws std::out_of_range for an index other than 0, std::invalid_argument for a weight outside 0..100.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

private:
    static void CheckBlendShape(int index);

    PrimitiveMesh::Kind mesh_ = PrimitiveMesh::Kind::Cube;
    Ref<Mesh> meshAsset_;
    Color color_ = Color::white();
    Color emission_ = Color::black();
    float blendShapeWeight_ = 0.0f;
    std::map<std::string, Color> otherColors_;
};

} // namespace ember
