// NavMeshBuildSettings: the agent the walkable mesh is built for and the voxel grid it is built on. The mesh
// keeps agentRadius away from walls and obstacles; heights come out within a cell height of the geometry.
#pragma once

#include "ember/reflect/TypeMacros.h"

namespace ember {

struct NavMeshBuildSettings {
    EMBER_RECORD(NavMeshBuildSettings)
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentClimb = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.1f;
    float cellHeight = 0.02f;
};

} // namespace ember
