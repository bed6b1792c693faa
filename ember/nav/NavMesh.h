// NavMesh: the current world's walkable mesh, built with Recast from triangles and searched with Detour.
// One mesh per world; a new Build replaces the old one.
#pragma once

#include "ember/nav/NavMeshBuildSettings.h"
#include "ember/nav/NavMeshHit.h"

#include <span>

namespace ember {

class NavMesh {
public:
    // Triangles as vertex index triples, walkable on the side they face (where cross(b - a, c - a) points).
    // Throws std::invalid_argument for bad indices or settings and std::runtime_error naming the Recast stage
    // that failed.
    static void Build(const NavMeshBuildSettings& settings, std::span<const Vector3> vertices,
                      std::span<const int> indices);
    static void Clear();
    static bool hasMesh();
    // How far the current mesh keeps from the edges of the ground it was built on; 0 without a mesh.
    static float agentRadius();

    // The nearest point of the mesh within maxDistance of point; false (and hit.hit false) when there is none.
    static bool SamplePosition(Vector3 point, float maxDistance, NavMeshHit& hit);
};

} // namespace ember
