/*
 * Overwrites single coordinates of the camera state while the camera pipeline is being worked out,
 * rather than moving an object afterwards. Each axis has its own switch and value, so any mix of
 * them can be held.
 */
#include "game/cameras/LockCameraFollow.h"

EMBER_DEFINE_TYPE(LockCameraFollow)

void LockCameraFollow::Describe(ember::TypeBuilder<LockCameraFollow>& type) {
    EMBER_FIELD(type, Editor, m_XPosition, "world x in metres the camera is held at while lockX is on");
    EMBER_FIELD(type, Editor, m_YPosition, "world y in metres the camera is held at while lockY is on");
    EMBER_FIELD(type, Editor, m_ZPosition, "world z in metres the camera is held at while lockZ is on");
    EMBER_FIELD(type, Editor, lockX, "whether the camera's x stays at m_XPosition whatever it follows");
    EMBER_FIELD(type, Editor, lockY, "whether the camera's y stays at m_YPosition whatever it follows");
    EMBER_FIELD(type, Editor, lockZ, "whether the camera's z stays at m_ZPosition whatever it follows");
}

void LockCameraFollow::PostPipelineStageCallback(ember::VirtualCamera&, ember::CameraStage stage,
                                                 ember::CameraState& state, float) {
    // Other stages pass untouched, since the position is settled in Body. With only lockX on and
    // m_XPosition 10, a followed position of (3, 4, 5) becomes (10, 4, 5).
    if (stage != ember::CameraStage::Body || !enabled()) return;
    if (lockX) state.rawPosition.x = m_XPosition;
    if (lockY) state.rawPosition.y = m_YPosition;
    if (lockZ) state.rawPosition.z = m_ZPosition;
}
