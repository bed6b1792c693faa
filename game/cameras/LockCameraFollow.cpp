/*
 * Overwrites the locked axes of the camera's raw position once its Body stage is done; an unlocked
 * axis keeps the value that stage gave it.
 */
#include "game/cameras/LockCameraFollow.h"

EMBER_DEFINE_TYPE(LockCameraFollow)

void LockCameraFollow::Describe(ember::TypeBuilder<LockCameraFollow>& type) {
    type.Editor("m_XPosition", &LockCameraFollow::m_XPosition)
        .Editor("m_YPosition", &LockCameraFollow::m_YPosition)
        .Editor("m_ZPosition", &LockCameraFollow::m_ZPosition)
        .Editor("lockX", &LockCameraFollow::lockX)
        .Editor("lockY", &LockCameraFollow::lockY)
        .Editor("lockZ", &LockCameraFollow::lockZ);
}

void LockCameraFollow::PostPipelineStageCallback(ember::VirtualCamera&, ember::CameraStage stage,
                                                 ember::CameraState& state, float) {
    if (stage != ember::CameraStage::Body || !enabled()) return;
    // With only lockX set and m_XPosition at 10, a position of (3, 5, -8) becomes (10, 5, -8).
    if (lockX) state.rawPosition.x = m_XPosition;
    if (lockY) state.rawPosition.y = m_YPosition;
    if (lockZ) state.rawPosition.z = m_ZPosition;
}
