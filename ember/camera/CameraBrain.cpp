/*
 * Shows the highest-ranked virtual camera through this object's Transform and Camera. While
 * enabled it is listed with the CameraSystem; each ManualUpdate asks for the best camera, decides
 * between a cut and a blend when that changes, and writes the resulting view through Show.
 */
#include "ember/camera/CameraBrain.h"

#include "ember/camera/Camera.h"
#include "ember/camera/CameraSystem.h"
#include "ember/camera/VirtualCamera.h"
#include "ember/core/GameObject.h"
#include "ember/core/World.h"
#include "ember/math/Mathf.h"

namespace ember {

EMBER_DEFINE_TYPE(CameraBrain)

void CameraBrain::Describe(TypeBuilder<CameraBrain>& type) {
    EMBER_FIELD(type, Editor, defaultBlend_, "seconds a change of virtual camera eases over (0: cuts at once)");
}

void CameraBrain::OnEnable() { World::Current().Service<CameraSystem>().AddBrain(*this); }

void CameraBrain::OnDisable() {
    if (CameraSystem* system = World::Current().FindService<CameraSystem>()) system->RemoveBrain(*this);
}

CameraState CameraBrain::CurrentView() const {
    CameraState view;
    view.rawPosition = transform().position();
    view.rawOrientation = transform().rotation();
    // Without a Camera on the object the field of view stays at CameraState's default of 60.
    if (const Camera* camera = GetComponent<Camera>()) view.fieldOfView = camera->fieldOfView();
    return view;
}

void CameraBrain::Show(const CameraState& state) {
    transform().SetPositionAndRotation(state.rawPosition, state.rawOrientation);
    if (Camera* camera = GetComponent<Camera>()) camera->SetFieldOfView(state.fieldOfView);
}

void CameraBrain::ManualUpdate(float deltaTime) {
    VirtualCamera* best = World::Current().Service<CameraSystem>().Highest();
    if (best != active_.Get()) {
        // Blends just from one camera to another: the first one shown, or one that follows a spell
        // with none, cuts.
        blending_ = active_ != nullptr && best != nullptr && defaultBlend_ > 0.0f;
        if (blending_) {
            // Starts from what is on display now, so a change in the middle of a blend carries on
            // from there without a jump.
            blendFrom_ = CurrentView();
            blendElapsed_ = 0.0f;
        }
        active_ = best;
    }
    // With no camera to show, the last view stays as it is.
    if (!best) return;
    if (!blending_) {
        Show(best->state());
        return;
    }
    blendElapsed_ += deltaTime;
    // Frame times summed in float fall a hair short of the blend length; that last hair is the end.
    const float t = blendElapsed_ >= defaultBlend_ * (1.0f - 1e-5f) ? 1.0f : blendElapsed_ / defaultBlend_;
    // Smoothstep, slow at both ends: 0.1 s into a 0.5 s blend t is 0.2 and eased 0.04 * 2.6 =
    // 0.104. At t = 1 it is exactly 1, so the blend ends on the target.
    const float eased = t * t * (3.0f - 2.0f * t);
    // Read anew each frame, so the blend heads for a camera that may itself be moving, while its
    // start stays fixed.
    const CameraState& to = best->state();
    CameraState view;
    view.rawPosition = Vector3::LerpUnclamped(blendFrom_.rawPosition, to.rawPosition, eased);
    view.rawOrientation = Quaternion::SlerpUnclamped(blendFrom_.rawOrientation, to.rawOrientation, eased);
    view.fieldOfView = Mathf::LerpUnclamped(blendFrom_.fieldOfView, to.fieldOfView, eased);
    Show(view);
    if (t >= 1.0f) blending_ = false;
}

} // namespace ember
