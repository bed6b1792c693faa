/*
 * Registers the agent and grid settings as editor fields; the values are checked later, when
 * NavMeshWorld::Build receives them.
 */
#include "ember/nav/NavMeshBuildSettings.h"

namespace ember {

EMBER_DEFINE_TYPE(ember::NavMeshBuildSettings)

void NavMeshBuildSettings::Describe(TypeBuilder<NavMeshBuildSettings>& type) {
    EMBER_FIELD(type, Editor, agentRadius, "metres walkable ground keeps from edges and walls");
    EMBER_FIELD(type, Editor, agentHeight, "metres of headroom ground needs to be walkable");
    EMBER_FIELD(type, Editor, agentClimb, "metres of step the mover can climb");
    EMBER_FIELD(type, Editor, maxSlope, "degrees of slope still walkable");
    EMBER_FIELD(type, Editor, cellSize,
                "metres across a cell of the mesh's grid; smaller is finer and slower to build");
    // Headroom and climb are counted in whole cells of this height: at 0.02, a climb of 0.4 is 20
    // cells.
    EMBER_FIELD(type, Editor, cellHeight, "metres high a cell of the mesh's grid");
}

} // namespace ember
