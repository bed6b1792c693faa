// CameraBrain: sits on the main camera and shows the virtual camera the camera system ranks highest, copying its
// state onto this object's Transform and Camera each frame before drawing. A change of shown camera cuts at once,
// or, with a defaultBlend above 0, eases from the view at the moment of change over that many seconds.
#pragma once

#include "ember/camera/CameraState.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"

namespace ember {

class VirtualCamera;

class CameraBrain : public Behaviour {
    EMBER_TYPE(CameraBrain, Behaviour)
public:
    VirtualCamera* activeVirtualCamera() const { return active_.Get(); }
    bool isBlending() const { return blending_; }
    float defaultBlend() const { return defaultBlend_; }

    // One frame: the camera system calls it after the virtual cameras have computed their states.
    void ManualUpdate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    CameraState CurrentView() const;
    void Show(const CameraState& state);

    float defaultBlend_ = 0.0f;
    Ref<VirtualCamera> active_;
    CameraState blendFrom_;
    float blendElapsed_ = 0.0f;
    bool blending_ = false;
};

} // namespace ember
