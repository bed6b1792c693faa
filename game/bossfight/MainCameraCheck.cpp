// The settings menu and the minigun take the main camera when they start, and the menu's sound switch turns the
// AudioListener on it: a game scene that holds either must have that camera, or the menu fails at every tap and
// the minigun at every frame of the fight. A scene drawn on its own (a showcase, a test's) may do without.
#include "ember/audio/AudioListener.h"
#include "ember/camera/Camera.h"
#include "ember/content/SceneChecks.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "game/bossfight/ShootManager.h"
#include "game/flow/Settings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// While the scene is still being built (and validation builds it under a switched-off holder) no object is active
// in the hierarchy yet; what counts is whether it will be, up to the scene's own top objects.
bool ActiveOnceBuilt(const ember::GameObject& object, const std::vector<const ember::GameObject*>& roots) {
    for (const ember::Transform* at = &object.transform(); at; at = at->parent()) {
        const ember::GameObject& go = at->gameObject();
        if (!go.activeSelf()) return false;
        if (std::find(roots.begin(), roots.end(), &go) != roots.end()) return true;
    }
    return true;
}

void CheckMainCamera(const ember::SceneChecks::Scene& scene, std::vector<std::string>& errors) {
    if (scene.file != "scenes/Game.json") return;
    const ember::SceneChecks::Placed* settings = nullptr;
    const ember::SceneChecks::Placed* gun = nullptr;
    const ember::Camera* main = nullptr;
    for (const ember::SceneChecks::Placed& placed : scene.components) {
        if (!settings && dynamic_cast<const Settings*>(placed.component)) settings = &placed;
        if (!gun && dynamic_cast<const ShootManager*>(placed.component)) gun = &placed;
        const auto* camera = dynamic_cast<const ember::Camera*>(placed.component);
        if (!main && camera && camera->enabled() && ActiveOnceBuilt(camera->gameObject(), scene.roots) &&
            camera->gameObject().CompareTag(ember::Camera::kMainCameraTag))
            main = camera;
    }
    const std::string none = std::string(": the scene has no main camera (an enabled Camera on an active object "
                                         "tagged \"") +
                             ember::Camera::kMainCameraTag + "\")";
    for (const ember::SceneChecks::Placed* user : {settings, gun})
        if (user && !main) errors.push_back(user->where + none);
    if (settings && main && !main->GetComponent<ember::AudioListener>())
        errors.push_back(settings->where + ": the main camera \"" + main->gameObject().name() +
                         "\" has no AudioListener for the sound switch to turn");
}

[[maybe_unused]] const bool registered = (ember::SceneChecks::Add(CheckMainCamera), true);

} // namespace
