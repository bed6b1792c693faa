// CameraExtension: a component next to a virtual camera that adjusts its state after each stage of the frame's
// computation. Called only while enabled on an active object; an exception is logged and the frame goes on.
#pragma once

#include "ember/camera/CameraStage.h"
#include "ember/camera/CameraState.h"
#include "ember/core/Behaviour.h"

namespace ember {

class VirtualCamera;

class CameraExtension : public Behaviour {
    EMBER_TYPE(CameraExtension, Behaviour)
public:
    virtual void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                           float deltaTime) = 0;
};

} // namespace ember
