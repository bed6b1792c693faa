// CameraManager: the scene's registry of virtual cameras by key. Switching gives the chosen camera priority 1 and
// every other registered camera 0, so the brain shows the chosen one; cameras outside the registry keep their
// own priorities. The registry fills from the editor list when the manager is created and from RegisterCamera
// components while their objects are active; a key is held by one camera at a time. After every new level the
// view returns to "Game_Cam".
#pragma once

#include "ember/camera/VirtualCamera.h"
#include "ember/core/Ref.h"
#include "game/framework/helpers/Singleton.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Orvane::Core {

class CameraManager : public Singleton<CameraManager> {
    EMBER_TYPE(CameraManager, Singleton<CameraManager>)
public:
    struct SerializableDictionary {
        EMBER_RECORD(SerializableDictionary)
    public:
        std::string key;
        ember::Ref<ember::VirtualCamera> value;
    };

    static constexpr const char* kGameCam = "Game_Cam";
    static constexpr const char* kBossFight = "Boss_Fight";

    std::vector<SerializableDictionary> cameras;

    void SwitchCamera(const std::string& _key);
    // Refused with an error while the key is held.
    void Register(const std::string& key, ember::VirtualCamera* camera);
    void Remove(const std::string& key);
    bool IsRegistered(const std::string& key) const { return cameraList.contains(key); }

protected:
    void Awake() override;

private:
    void BackToGameCam();
    // A camera destroyed while registered (a level's, gone with its content) holds its key no longer.
    void DropDestroyed();

    std::unordered_map<std::string, ember::Ref<ember::VirtualCamera>> cameraList;
};

} // namespace Orvane::Core
