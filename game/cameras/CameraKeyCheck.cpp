// A scene with a camera manager must hold every camera key it switches to: "Game_Cam", which the manager shows
// after each new level, and each key a response list passes to SwitchCamera. Without this check a wrong key
// passes validation and only logs an error during play.
#include "ember/content/SceneChecks.h"
#include "ember/core/ResponseCall.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/RegisterCamera.h"
#include "game/flow/LevelManager.h"

#include <set>
#include <string>

namespace {

std::string Listed(const std::set<std::string>& keys) {
    std::string all;
    for (const std::string& key : keys) all += (all.empty() ? "\"" : ", \"") + key + "\"";
    return all.empty() ? "none" : all;
}

void CheckCameraKeys(const ember::SceneChecks::Scene& scene, std::vector<std::string>& errors) {
    using Orvane::Core::CameraManager;
    const ember::SceneChecks::Placed* manager = nullptr;
    const ember::SceneChecks::Placed* levels = nullptr;
    std::set<std::string> keys;
    for (const ember::SceneChecks::Placed& placed : scene.components) {
        if (auto* cameras = dynamic_cast<const CameraManager*>(placed.component)) {
            if (!manager) manager = &placed;
            for (const CameraManager::SerializableDictionary& pair : cameras->cameras) keys.insert(pair.key);
        } else if (auto* registered = dynamic_cast<const RegisterCamera*>(placed.component)) {
            keys.insert(registered->CameraKey());
        } else if (dynamic_cast<const Orvane::Core::LevelManager*>(placed.component)) {
            levels = &placed;
        }
    }
    if (!manager) return;
    const std::string known = " (the cameras list and the RegisterCamera keys hold " + Listed(keys) + ")";
    if (levels && !keys.contains(CameraManager::kGameCam))
        errors.push_back(manager->where + ": cameras: no camera has the key \"" + CameraManager::kGameCam +
                         "\", which is shown after every new level" + known);
    const ember::MethodInfo* switchCamera = CameraManager::StaticType().FindMethod("SwitchCamera");
    for (const ember::SceneChecks::Wired& wired : scene.calls) {
        const auto* key = std::get_if<std::string>(&wired.call->argument);
        if (wired.call->method == switchCamera && key && !keys.contains(*key))
            errors.push_back(wired.where + ": no camera has the key \"" + *key + "\"" + known);
    }
}

[[maybe_unused]] const bool registered = (ember::SceneChecks::Add(CheckCameraKeys), true);

} // namespace
