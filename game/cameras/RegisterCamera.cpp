#include "game/cameras/RegisterCamera.h"

#include "game/cameras/CameraManager.h"

EMBER_DEFINE_TYPE(RegisterCamera)

void RegisterCamera::Describe(ember::TypeBuilder<RegisterCamera>& type) {
    EMBER_FIELD(type, Editor, cameraKey,
                "the name this object's virtual camera is registered under while it is enabled");
    EMBER_FIELD(type, Runtime, cam);
    type.NeedsBeside<ember::VirtualCamera>().NeedsInScene<Orvane::Core::CameraManager>();
}

void RegisterCamera::Awake() { cam = GetComponent<ember::VirtualCamera>(); }

void RegisterCamera::OnEnable() { Orvane::Core::CameraManager::Instance()->Register(cameraKey, cam.Get()); }

void RegisterCamera::OnDisable() {
    // A scene's teardown may take the manager first; there is no registry left to leave then.
    if (const auto manager = Orvane::Core::CameraManager::Instance()) manager->Remove(cameraKey);
}
