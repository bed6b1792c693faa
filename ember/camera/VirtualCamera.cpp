/*
 * Builds this camera's state for the frame, stage by stage, in one CameraState that extensions
 * edit in place, so each stage works on what the earlier ones left. The finished state is kept for
 * the brain and also written to the Transform. Enabling lists the camera with the CameraSystem,
 * disabling takes it off.
 */
#include "ember/camera/VirtualCamera.h"

#include "ember/camera/CameraExtension.h"
#include "ember/camera/CameraSystem.h"
#include "ember/core/GameObject.h"
#include "ember/core/World.h"

namespace ember {

EMBER_DEFINE_TYPE(VirtualCamera)

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
    EMBER_FIELD(type, Editor, priority_,
                "the enabled camera with the highest priority is shown; among equals the one enabled last");
    EMBER_FIELD(type, Editor, follow_,
                "the object the camera stays at followOffset from (none: where its Transform is)");
    EMBER_FIELD(type, Editor, lookAt_, "the object the camera turns to (none: as its Transform is turned)");
    EMBER_FIELD(type, Editor, followOffset_, "metres from the followed object, in world axes");
    EMBER_FIELD(type, Editor, lookAtOffset_, "metres from the looked-at object to the point looked at, in world axes");
    EMBER_FIELD(type, Editor, fieldOfView_, "degrees the view spans from top to bottom");
}

// A new number at every enabling puts a camera that is switched off and on ahead of its equals.
void VirtualCamera::OnEnable() { activationOrder_ = World::Current().Service<CameraSystem>().Add(*this); }

void VirtualCamera::OnDisable() {
    if (CameraSystem* system = World::Current().FindService<CameraSystem>()) system->Remove(*this);
}

void VirtualCamera::UpdateCameraState(float deltaTime) {
    // Starts from the field each frame, so an extension's change to the field of view lasts for
    // that frame unless made again.
    state_.fieldOfView = fieldOfView_;
    const Transform* followed = follow_.Get();
    // The offset does not turn with the target: one at (1, 0, 2) with offset (0, 5, -10) puts the
    // camera at (1, 5, -8) whichever way it faces.
    state_.rawPosition = followed ? followed->position() + followOffset_ : transform().position();
    // Runs before the aim, which takes its direction from the position the extensions leave.
    RunExtensions(CameraStage::Body, deltaTime);

    state_.rawOrientation = transform().rotation();
    if (const Transform* target = lookAt_.Get()) {
        const Vector3 toTarget = target->position() + lookAtOffset_ - state_.rawPosition;
        // The limit is on the squared length, so it stands for 0.00001 metres. Closer than that
        // there is no usable direction, and the Transform's own rotation set above stays.
        if (toTarget.sqrMagnitude() > 1e-10f) state_.rawOrientation = Quaternion::LookRotation(toTarget);
    }
    RunExtensions(CameraStage::Aim, deltaTime);
    RunExtensions(CameraStage::Noise, deltaTime);
    RunExtensions(CameraStage::Finalize, deltaTime);

    transform().SetPositionAndRotation(state_.rawPosition, state_.rawOrientation);
}

void VirtualCamera::RunExtensions(CameraStage stage, float deltaTime) {
    // Refilled at every stage into storage that is kept.
    extensions_.clear();
    gameObject().GetComponents(extensions_);
    for (CameraExtension* extension : extensions_) {
        // Tested at its turn, since an extension before it may have switched it off.
        if (!extension->isActiveAndEnabled()) continue;
        World::Current().Guard(*extension, "PostPipelineStageCallback",
                               [&] { extension->PostPipelineStageCallback(*this, stage, state_, deltaTime); });
    }
}

} // namespace ember
