// LockCameraFollow: pins chosen axes of a virtual camera's position to fixed values right after the stage that
// places it, so the aim and the rest of the frame work from the pinned place.
#pragma once

#include "ember/camera/CameraExtension.h"

class LockCameraFollow : public ember::CameraExtension {
    EMBER_TYPE(LockCameraFollow, ember::CameraExtension)
public:
    void PostPipelineStageCallback(ember::VirtualCamera& camera, ember::CameraStage stage, ember::CameraState& state,
                                   float deltaTime) override;

private:
    float m_XPosition = 10;
    float m_YPosition = 10;
    float m_ZPosition = 10;
    bool lockX = false;
    bool lockY = false;
    bool lockZ = false;
};
