// Every meltable object must stand over the level's floor, within reach of the machine: one placed beside the
// arena can never be melted, and its metal still counts towards the quota.
#include "ember/content/SceneChecks.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/math/Bounds.h"
#include "ember/physics/Collider.h"
#include "game/flow/LevelsInScene.h"
#include "game/stage/Meltable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A little slack, so an object resting on a floor's top face stands on it.
constexpr float kRest = 0.05f;

bool OnMeltable(const ember::Collider& collider) {
    for (const ember::Transform* at = &collider.transform(); at; at = at->parent())
        if (at->gameObject().GetComponent<Meltable>()) return true;
    return false;
}

void CheckArenaFloor(const ember::SceneChecks::Scene& scene, std::vector<std::string>& warnings) {
    const LevelsInScene levels(scene);
    for (const LevelsInScene::Level& level : levels.levels()) {
        std::vector<ember::Bounds> floors;
        for (const ember::Collider* collider : levels.In<ember::Collider>(level))
            if (!collider->isTrigger() && !OnMeltable(*collider)) floors.push_back(collider->bounds());
        for (const Meltable* meltable : levels.In<Meltable>(level)) {
            const ember::Vector3 at = meltable->transform().position();
            const bool over = std::any_of(floors.begin(), floors.end(), [&at](const ember::Bounds& floor) {
                const ember::Vector3 lo = floor.min(), hi = floor.max();
                return at.x >= lo.x && at.x <= hi.x && at.z >= lo.z && at.z <= hi.z && lo.y <= at.y + kRest;
            });
            if (!over)
                warnings.push_back(levels.WhereObject(*meltable) +
                                   ": stands outside the arena floor, where the machine cannot reach it");
        }
    }
}

[[maybe_unused]] const bool registered = (ember::SceneChecks::AddWarning(CheckArenaFloor), true);

} // namespace
