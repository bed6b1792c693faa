// ObjectPicker: which drawn object a ray meets first, by the boxes of the meshes its renderers draw (turned and
// scaled with them), so a click picks what the eye sees in front. A box's size comes from the mesh once and is kept.
#pragma once

#include "ember/math/Bounds.h"
#include "ember/math/Ray.h"

#include <unordered_map>
#include <vector>

namespace ember {

class GameObject;
class MeshRenderer;
struct MeshData;

class ObjectPicker {
public:
    // The object carrying the nearest renderer the ray meets among `objects` and everything under them; null when
    // it meets none.
    const GameObject* Pick(const Ray& ray, const std::vector<const GameObject*>& objects);
    // The box around everything the object and its children draw, in world space; false when they draw nothing.
    bool WorldBounds(const GameObject& object, Bounds& bounds);

private:
    const Bounds& MeshBounds(const MeshRenderer& renderer);
    void Renderers(const GameObject& object, std::vector<const MeshRenderer*>& out) const;

    std::unordered_map<const MeshData*, Bounds> bounds_;
};

} // namespace ember
