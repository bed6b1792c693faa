#include "ember/nav/NavMeshSurface.h"

#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/nav/NavMesh.h"
#include "ember/physics/BoxCollider.h"
#include "ember/physics/Rigidbody.h"

namespace ember {

EMBER_DEFINE_TYPE(ember::NavMeshSurface)

void NavMeshSurface::Describe(TypeBuilder<NavMeshSurface>& type) {
    EMBER_FIELD(type, Editor, buildSettings, "how the walkable ground is worked out");
    EMBER_FIELD(type, Editor, layerMask, "the layers whose boxes count as ground and walls");
    EMBER_FIELD(type, Editor, buildOnAwake, "whether the mesh is built when the surface is made");
    EMBER_FIELD(type, Runtime, built);
    type.Method("Build", &NavMeshSurface::Build);
}

void NavMeshSurface::Awake() {
    if (buildOnAwake) Build();
}

void NavMeshSurface::OnDestroy() {
    if (built) NavMesh::Clear();
}

void NavMeshSurface::Build() {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    CollectGeometry(vertices, indices);
    NavMesh::Build(buildSettings, vertices, indices);
    built = true;
}

void NavMeshSurface::CollectGeometry(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    // Corner i of a box has bit 0 for +x, bit 1 for +y, bit 2 for +z; each face lists its four corners.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    for (BoxCollider* box : GetComponentsInChildren<BoxCollider>()) {
        // Read from the components themselves, not the physics scene: a level builds while it is still waking.
        const Rigidbody* body = box->GetComponentInParent<Rigidbody>();
        if (!box->enabled() || box->isTrigger() || (body && body->enabled())) continue;
        if ((layerMask.value & (1 << box->gameObject().layer())) == 0) continue;
        const Transform& t = box->transform();
        const Vector3 half = box->size() * 0.5f;
        const Vector3 center = box->WorldCenter();
        const int first = static_cast<int>(vertices.size());
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 local(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                corner & 4 ? half.z : -half.z);
            vertices.push_back(t.TransformPoint(box->center() + local));
        }
        for (const auto& face : kFaces) {
            // Wind each triangle so its normal points out of the box, whatever the handedness of the maths.
            const Vector3 a = vertices[first + face[0]], b = vertices[first + face[1]], c = vertices[first + face[2]];
            const bool outward = Vector3::Dot(Vector3::Cross(b - a, c - a), a - center) > 0.0f;
            const int order[2][3] = {{0, 1, 2}, {0, 2, 3}};
            for (const auto& tri : order) {
                indices.push_back(first + face[tri[0]]);
                indices.push_back(first + face[outward ? tri[1] : tri[2]]);
                indices.push_back(first + face[outward ? tri[2] : tri[1]]);
            }
        }
    }
}

} // namespace ember
