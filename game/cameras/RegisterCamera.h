// RegisterCamera: puts the virtual camera on its object into the camera registry under cameraKey while the
// object is active, so a camera can be switched to exactly while it is there.
#pragma once

#include "ember/camera/VirtualCamera.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"

#include <string>

class RegisterCamera : public ember::Behaviour {
    EMBER_TYPE(RegisterCamera, ember::Behaviour)
public:
    const std::string& CameraKey() const { return cameraKey; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string cameraKey;
    ember::Ref<ember::VirtualCamera> cam;
};
