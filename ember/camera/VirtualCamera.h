// VirtualCamera: one candidate view for the main camera. Each frame it computes a state in stages: the body
// places it (at its follow target plus followOffset, else where its Transform is), the aim turns it (towards its
// look-at target plus lookAtOffset, else as its Transform is turned), then noise and finalize; after each stage
// every enabled CameraExtension on its object may adjust the state. The result is written back to its
// Transform. The brain shows the enabled camera of highest priority; among equals, the one enabled last.
#pragma once

#include "ember/camera/CameraStage.h"
#include "ember/camera/CameraState.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/core/Transform.h"

#include <cstdint>
#include <vector>

namespace ember {

class CameraExtension;

class VirtualCamera : public Behaviour {
    EMBER_TYPE(VirtualCamera, Behaviour)
public:
    int priority() const { return priority_; }
    void SetPriority(int priority) { priority_ = priority; }
    Transform* follow() const { return follow_.Get(); }
    void SetFollow(Transform* target) { follow_ = target; }
    Transform* lookAt() const { return lookAt_.Get(); }
    void SetLookAt(Transform* target) { lookAt_ = target; }
    Vector3 followOffset() const { return followOffset_; }
    void SetFollowOffset(Vector3 offset) { followOffset_ = offset; }
    float fieldOfView() const { return fieldOfView_; }

    const CameraState& state() const { return state_; }
    // Order of the latest enabling among all virtual cameras; breaks priority ties.
    uint64_t activationOrder() const { return activationOrder_; }

    // One frame's computation; the camera system calls it once per frame for every enabled camera.
    void UpdateCameraState(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RunExtensions(CameraStage stage, float deltaTime);

    int priority_ = 10;
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    Vector3 followOffset_;
    Vector3 lookAtOffset_;
    float fieldOfView_ = 60.0f;
    CameraState state_;
    uint64_t activationOrder_ = 0;
    std::vector<CameraExtension*> extensions_;
};

} // namespace ember
