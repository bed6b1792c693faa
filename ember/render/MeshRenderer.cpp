/*
 * Picks the mesh to draw and holds its colours and molten weight. Two colour names lead to fields
 * of their own, which content can author, and other names go to a map. SetColor and GetColor must
 * route names alike, or a colour would be written in one place and read from another.
 */
#include "ember/render/MeshRenderer.h"

#include <stdexcept>

namespace ember {

EMBER_DEFINE_TYPE(MeshRenderer)

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& type) {
    EMBER_FIELD(type, Editor, mesh_, "the built-in shape drawn when meshAsset is not set");
    EMBER_FIELD(type, Editor, meshAsset_, "the mesh drawn (none: the built-in shape)");
    EMBER_FIELD(type, Editor, color_, "the surface's colour");
    EMBER_FIELD(type, Editor, emission_, "the light the surface gives off itself (black: none)");
    EMBER_FIELD(type, Editor, blendShapeWeight_, "how far the mesh has taken its molten form, 0 to 100");
}

const MeshData& MeshRenderer::meshData() const {
    if (const Mesh* asset = meshAsset_.Get()) return asset->data();
    return PrimitiveMesh::Get(mesh_);
}

void MeshRenderer::SetColor(const std::string& property, Color color) {
    if (property == kBaseColor)
        color_ = color;
    else if (property == kEmissionColor)
        emission_ = color;
    else
        otherColors_[property] = color;
}

Color MeshRenderer::GetColor(const std::string& property) const {
    if (property == kBaseColor) return color_;
    if (property == kEmissionColor) return emission_;
    // A lookup with find adds nothing, so asking for an unknown name leaves the map as it was.
    const auto found = otherColors_.find(property);
    if (found == otherColors_.end())
        throw std::invalid_argument("MeshRenderer '" + name() + "' has no colour property '" + property + "'");
    return found->second;
}

void MeshRenderer::CheckBlendShape(int index) {
    if (index != 0)
        throw std::out_of_range("MeshRenderer has one blend shape (index 0), asked for index " + std::to_string(index));
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // The index is checked before the weight, so a call with both wrong reports the index.
    CheckBlendShape(index);
    // The negated form also refuses NaN, and a refused weight leaves the old one in place.
    if (!(weight >= 0.0f && weight <= 100.0f))
        throw std::invalid_argument("MeshRenderer '" + name() + "': blend shape weight must be within 0..100, got " +
                                    std::to_string(weight));
    blendShapeWeight_ = weight;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
    CheckBlendShape(index);
    return blendShapeWeight_;
}

} // namespace ember
