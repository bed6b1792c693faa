#include "ember/nav/NavMeshBuildSettings.h"

namespace ember {

EMBER_DEFINE_TYPE(ember::NavMeshBuildSettings)

void NavMeshBuildSettings::Describe(TypeBuilder<NavMeshBuildSettings>& type) {
    type.Editor("agentRadius", &NavMeshBuildSettings::agentRadius, "metres walkable ground keeps from edges and walls")
        .Editor("agentHeight", &NavMeshBuildSettings::agentHeight, "metres of headroom ground needs to be walkable")
        .Editor("agentClimb", &NavMeshBuildSettings::agentClimb, "metres of step the mover can climb")
        .Editor("maxSlope", &NavMeshBuildSettings::maxSlope, "degrees of slope still walkable")
        .Editor("cellSize", &NavMeshBuildSettings::cellSize,
                "metres across a cell of the mesh's grid; smaller is finer and slower to build")
        .Editor("cellHeight", &NavMeshBuildSettings::cellHeight, "metres high a cell of the mesh's grid");
}

} // namespace ember
