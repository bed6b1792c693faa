/*
 * Answers two questions about drawn objects, which one a ray meets first and what world box
 * encloses one, from the boxes of their meshes rather than their triangles. Both gather the
 * enabled renderers under an object, take each mesh's local box from a cache and carry the result
 * into the world through the renderer's matrix. The cache is the only state and fills on first
 * use, so calls can come in any order.
 */
#include "ember/editor/ObjectPicker.h"

#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/math/Matrix4x4.h"
#include "ember/render/MeshRenderer.h"

#include <limits>

namespace ember {

const Bounds& ObjectPicker::MeshBounds(const MeshRenderer& renderer) {
    const MeshData& mesh = renderer.meshData();
    // The mesh's address is the key: renderers that share a mesh share one box, and a later change
    // to the mesh's shape does not reach it.
    auto it = bounds_.find(&mesh);
    if (it == bounds_.end()) {
        const MeshData::Bounds box = mesh.BoundsAt(0.0f);
        Bounds bounds;
        bounds.SetMinMax({box.min.x, box.min.y, box.min.z}, {box.max.x, box.max.y, box.max.z});
        it = bounds_.emplace(&mesh, bounds).first;
    }
    return it->second;
}

void ObjectPicker::Renderers(const GameObject& object, std::vector<const MeshRenderer*>& out) const {
    // Active within what is asked about: a prefab's template, under its inactive holder, still has a size.
    if (!object.activeSelf()) return;
    // A disabled renderer drops only itself; its children are still visited, while an inactive
    // object ends the walk for its whole subtree.
    if (const MeshRenderer* renderer = object.GetComponent<MeshRenderer>(); renderer && renderer->enabled())
        out.push_back(renderer);
    for (int i = 0; i < object.transform().childCount(); ++i) Renderers(object.transform().GetChild(i).gameObject(), out);
}

const GameObject* ObjectPicker::Pick(const Ray& ray, const std::vector<const GameObject*>& objects) {
    const GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const GameObject* object : objects) {
        std::vector<const MeshRenderer*> renderers;
        Renderers(*object, renderers);
        for (const MeshRenderer* renderer : renderers) {
            const Matrix4x4 toWorld = renderer->transform().localToWorldMatrix();
            const Matrix4x4 toLocal = toWorld.inverse();
            const Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin);
            const Vector3 direction = toLocal.MultiplyVector(ray.direction);
            if (direction.sqrMagnitude() == 0.0f) continue;
            float distance = 0.0f;
            // A flat plane still takes a click.
            Bounds box = MeshBounds(*renderer);
            // The box is a copy, so this margin does not build up in the cache.
            box.Expand(0.02f);
            if (!box.IntersectRay(Ray(origin, direction), distance)) continue;
            // Back in the world, where distances compare across differently scaled objects.
            const float world = (toWorld.MultiplyPoint3x4(origin + direction.normalized() * distance) - ray.origin).magnitude();
            if (world < best) {
                best = world;
                nearest = &renderer->gameObject();
            }
        }
    }
    return nearest;
}

bool ObjectPicker::WorldBounds(const GameObject& object, Bounds& bounds) {
    std::vector<const MeshRenderer*> renderers;
    Renderers(object, renderers);
    bool any = false;
    for (const MeshRenderer* renderer : renderers) {
        const Bounds& local = MeshBounds(*renderer);
        const Matrix4x4 toWorld = renderer->transform().localToWorldMatrix();
        // Each bit of the corner number chooses one axis: corner 5 (binary 101) takes hi.x, lo.y
        // and hi.z. All eight are needed, since a rotation can make any of them outermost.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 lo = local.min(), hi = local.max();
            const Vector3 point = toWorld.MultiplyPoint3x4(
                {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z});
            // The first corner replaces whatever the caller passed in; with nothing drawn, the
            // caller's box stays untouched.
            if (!any) bounds = Bounds(point, Vector3::zero());
            bounds.Encapsulate(point);
            any = true;
        }
    }
    return any;
}

} // namespace ember
