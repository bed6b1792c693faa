/*
 * Forwards each static call to the NavMeshWorld of the current world, looked up anew every time,
 * so nothing is kept here and a change of current world takes effect with the next call.
 */
#include "ember/nav/NavMesh.h"

#include "ember/nav/NavMeshWorld.h"

namespace ember {

void NavMesh::Build(const NavMeshBuildSettings& settings, std::span<const Vector3> vertices,
                    std::span<const int> indices) {
    NavMeshWorld::Current().Build(settings, vertices, indices);
}

void NavMesh::Clear() { NavMeshWorld::Current().Clear(); }

bool NavMesh::hasMesh() { return NavMeshWorld::Current().hasMesh(); }

float NavMesh::agentRadius() { return NavMeshWorld::Current().agentRadius(); }

bool NavMesh::SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit) {
    return NavMeshWorld::Current().SamplePosition(point, maxDistance, hit);
}

} // namespace ember
