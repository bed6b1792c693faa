// A wave's enemies must stand where the boss-fight camera sees them when the fight begins: the player aims by
// dragging over what the screen shows, so an enemy out of the picture can be neither seen nor shot.
#include "ember/camera/Screen.h"
#include "ember/camera/VirtualCamera.h"
#include "ember/content/SceneChecks.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"
#include "ember/physics/Collider.h"
#include "game/bossfight/Enemy.h"
#include "game/bossfight/EnemyManager.h"
#include "game/cameras/CameraManager.h"
#include "game/cameras/RegisterCamera.h"
#include "game/flow/LevelsInScene.h"

#include <string>
#include <vector>

namespace {

using Orvane::Core::CameraManager;

// A camera too close to what it looks at sees nothing nearer than its near plane either.
constexpr float kNearest = 0.3f;

// The boss-fight camera of a level: its own when it registers one (it registers last), else the scene's.
const ember::VirtualCamera* BossCamera(const LevelsInScene& levels, const LevelsInScene::Level& level, bool& own) {
    for (const RegisterCamera* registered : levels.In<RegisterCamera>(level))
        if (registered->CameraKey() == CameraManager::kBossFight) {
            own = false;
            return registered->GetComponent<ember::VirtualCamera>();
        }
    own = true;
    for (const RegisterCamera* registered : levels.Own<RegisterCamera>())
        if (registered->CameraKey() == CameraManager::kBossFight)
            return registered->GetComponent<ember::VirtualCamera>();
    for (const CameraManager* manager : levels.Own<CameraManager>())
        for (const CameraManager::SerializableDictionary& pair : manager->cameras)
            if (pair.key == CameraManager::kBossFight) return pair.value.Get();
    return nullptr;
}

void CheckWaveView(const ember::SceneChecks::Scene& scene, std::vector<std::string>& warnings) {
    const LevelsInScene levels(scene);
    const float aspect = static_cast<float>(ember::Screen::kDefaultWidth) / ember::Screen::kDefaultHeight;
    for (const LevelsInScene::Level& level : levels.levels()) {
        bool inScene = true;
        const ember::VirtualCamera* camera = BossCamera(levels, level, inScene);
        // A camera that follows or looks at something moves with the play, so where it looks is not known here.
        if (!camera || camera->follow() || camera->lookAt()) continue;
        const ember::Vector3 eye =
            inScene ? camera->transform().position() : levels.ToScene(camera->transform().position());
        const ember::Quaternion toCamera = ember::Quaternion::Inverse(camera->transform().rotation());
        const float up = ember::Mathf::Tan(0.5f * camera->fieldOfView() * ember::Mathf::Deg2Rad);
        for (const EnemyManager* wave : levels.In<EnemyManager>(level))
            for (const Enemy* enemy : levels.In<Enemy>(level)) {
                if (enemy->transform().parent() != &wave->transform()) continue;
                const auto* body = enemy->GetComponent<ember::Collider>();
                const ember::Vector3 seen =
                    levels.ToScene(body ? body->bounds().center : enemy->transform().position());
                const ember::Vector3 view = toCamera * (seen - eye);
                const bool visible = view.z > kNearest && ember::Mathf::Abs(view.y) <= view.z * up &&
                                     ember::Mathf::Abs(view.x) <= view.z * up * aspect;
                if (!visible)
                    warnings.push_back(levels.WhereObject(*enemy) + ": stands outside the boss-fight camera's view (" +
                                       camera->gameObject().name() +
                                       "), so the player can neither see nor shoot it when the fight begins");
            }
    }
}

[[maybe_unused]] const bool registered = (ember::SceneChecks::AddWarning(CheckWaveView), true);

} // namespace
