// MeshRenderer: draws one of the built-in primitive meshes at its object's Transform. Colours are kept by property
// name; "_BaseColor" is the one drawn (authored as "color"). The mesh has one blend shape, index 0: its molten
// form, weighted 0..100.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/math/Color.h"
#include "ember/reflect/EnumNames.h"
#include "ember/render/PrimitiveMesh.h"

#include <map>
#include <string>

namespace ember {

class MeshRenderer : public Behaviour {
    EMBER_TYPE(MeshRenderer, Behaviour)
public:
    static constexpr const char* kBaseColor = "_BaseColor";

    PrimitiveMesh::Kind mesh() const { return mesh_; }
    void SetMesh(PrimitiveMesh::Kind kind) { mesh_ = kind; }

    void SetColor(const std::string& property, Color color);
    // Throws std::invalid_argument naming a property that was never set.
    Color GetColor(const std::string& property) const;
    Color color() const { return color_; }

    // Throws std::out_of_range for an index other than 0, std::invalid_argument for a weight outside 0..100.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

private:
    static void CheckBlendShape(int index);

    PrimitiveMesh::Kind mesh_ = PrimitiveMesh::Kind::Cube;
    Color color_ = Color::white();
    float blendShapeWeight_ = 0.0f;
    std::map<std::string, Color> otherColors_;
};

} // namespace ember

EMBER_ENUM_NAMES(ember::PrimitiveMesh::Kind, {"Cube", ember::PrimitiveMesh::Kind::Cube},
                 {"Sphere", ember::PrimitiveMesh::Kind::Sphere}, {"Cylinder", ember::PrimitiveMesh::Kind::Cylinder},
                 {"Capsule", ember::PrimitiveMesh::Kind::Capsule}, {"Plane", ember::PrimitiveMesh::Kind::Plane},
                 {"Quad", ember::PrimitiveMesh::Kind::Quad});
