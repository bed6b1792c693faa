/*
 * Registers the agent and voxel-grid settings with the reflection system by name; ranges are not
 * checked here, but in NavMeshWorld::Build before it starts.
 */
#include "ember/nav/NavMeshBuildSettings.h"

namespace ember {

EMBER_DEFINE_TYPE(ember::NavMeshBuildSettings)

void NavMeshBuildSettings::Describe(TypeBuilder<NavMeshBuildSettings>& type) {
    type.Editor("agentRadius", &NavMeshBuildSettings::agentRadius)
        .Editor("agentHeight", &NavMeshBuildSettings::agentHeight)
        .Editor("agentClimb", &NavMeshBuildSettings::agentClimb)
        .Editor("maxSlope", &NavMeshBuildSettings::maxSlope)
        .Editor("cellSize", &NavMeshBuildSettings::cellSize)
        .Editor("cellHeight", &NavMeshBuildSettings::cellHeight);
}

} // namespace ember
