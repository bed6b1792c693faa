/*
 * Keeps a map from key to virtual camera and chooses the view through priorities alone. Awake
 * fills the map through Register, the same path RegisterCamera components take, and SwitchCamera
 * then hands the single priority of 1 to one entry. Both Register and SwitchCamera first clear out
 * cameras that have been destroyed.
 */
#include "game/cameras/CameraManager.h"

#include "ember/core/Debug.h"
#include "game/framework/events/EventManager.h"

EMBER_DEFINE_TYPE(Orvane::Core::CameraManager)
EMBER_DEFINE_TYPE(Orvane::Core::CameraManager::SerializableDictionary)

namespace Orvane::Core {

void CameraManager::Describe(ember::TypeBuilder<CameraManager>& type) {
    EMBER_FIELD(type, Editor, cameras, "virtual cameras registered by key at the start (\"Game_Cam\", \"Boss_Fight\")");
    type.Method("SwitchCamera", &CameraManager::SwitchCamera);
    type.Method("Remove", &CameraManager::Remove);
}

void CameraManager::SerializableDictionary::Describe(ember::TypeBuilder<SerializableDictionary>& type) {
    EMBER_FIELD(type, Editor, key, "the name the game switches to this camera by");
    EMBER_FIELD(type, Editor, value, "the virtual camera the key names");
}

void CameraManager::Awake() {
    // A repeated key in the list is refused like any second registration; the pairs after it still count.
    for (const SerializableDictionary& pair : cameras) Register(pair.key, pair.value.Get());
    EventManager::NextLevelCreated.Subscribe(this, &CameraManager::BackToGameCam);
}

void CameraManager::SwitchCamera(const std::string& _key) {
    // Must run before the lookup and the loop, or a key whose camera is gone would be found and
    // SetPriority called through an empty reference.
    DropDestroyed();
    const auto chosen = cameraList.find(_key);
    if (chosen == cameraList.end()) {
        ember::Debug::LogError("Virtual Camera " + _key + " doesn't exist.", &gameObject());
        return;
    }
    // Reached only for a known key, so a wrong one leaves the current view as it was. The chosen
    // camera is zeroed with the rest, so its 1 has to be set after the loop.
    for (auto& [key, camera] : cameraList) camera->SetPriority(0);
    chosen->second->SetPriority(1);
}

void CameraManager::BackToGameCam() { SwitchCamera(kGameCam); }

void CameraManager::Register(const std::string& key, ember::VirtualCamera* camera) {
    // Frees the keys of destroyed cameras, so a new level can register "Boss_Fight" after the old
    // level's camera went with its content.
    DropDestroyed();
    if (cameraList.contains(key)) {
        ember::Debug::LogError("Virtual Camera " + key + " is already registered; the second one is ignored.",
                               &gameObject());
        return;
    }
    cameraList.emplace(key, camera);
}

void CameraManager::DropDestroyed() {
    std::erase_if(cameraList, [](const auto& entry) { return entry.second == nullptr; });
}

void CameraManager::Remove(const std::string& key) { cameraList.erase(key); }

} // namespace Orvane::Core
