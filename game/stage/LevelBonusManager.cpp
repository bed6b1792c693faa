/*
 * Rolls for a bonus each time CheckDrop is called and, on a hit, throws a pooled "Drop" object out
 * of the given point. The running chance and the number of drops left are the state that carries
 * over from one roll to the next. Start must have copied the base rate before the first roll, or
 * the chance would begin at 0.
 */
#include "game/stage/LevelBonusManager.h"

#include "ember/core/Random.h"
#include "ember/core/Transform.h"
#include "ember/tween/Tweens.h"
#include "game/pools/ObjectPooling.h"

EMBER_DEFINE_TYPE(LevelBonusManager)

void LevelBonusManager::Describe(ember::TypeBuilder<LevelBonusManager>& type) {
    EMBER_FIELD(type, Editor, baseDropRate,
                "the chance in percent that a melted object drops a bonus, and where it falls back to after one");
    EMBER_FIELD(type, Editor, dropIncreaseRate, "percent the chance climbs after each melted object that dropped none");
    EMBER_FIELD(type, Runtime, currentDropRate);
    EMBER_FIELD(type, Editor, dropCount, "bonus drops the level hands out at most");
    EMBER_FIELD(type, Editor, jumpPower, "metres high a drop jumps on its way out");
    EMBER_FIELD(type, Editor, dropTime, "seconds a drop's jump lasts");
    EMBER_FIELD(type, Editor, dropDistance, "metres from the melted object a drop lands, in a random direction");
    type.NeedsInScene<Orvane::Game::ObjectPooling>();
}

void LevelBonusManager::Start() { currentDropRate = baseDropRate; }

void LevelBonusManager::CheckDrop(ember::Vector3 dropPoint) {
    if (dropCount == 0) return;
    const int draw = ember::Random::Range(0, 100);
    // With a base of 10 and a step of 5, misses raise the rate to 15, then 20, and a hit takes it
    // back to 10. The rate has no cap; from 100 up it beats any draw.
    if (currentDropRate >= static_cast<float>(draw)) {
        ResetDropRate();
        SpawnDrop(dropPoint);
    } else {
        IncreaseDropRate();
    }
}

void LevelBonusManager::SpawnDrop(ember::Vector3 dropPoint) {
    const ember::Ref<ember::GameObject> drop(Orvane::Game::ObjectPooling::Instance()->GetFromPool("Drop"));
    ember::Transform& placement = drop->transform();
    placement.SetPosition(dropPoint);
    placement.SetParent(&transform(), true);
    drop->SetActive(true);
    const ember::Vector3 v = ember::Random::onUnitSphere();
    // The sphere's y is dropped, so the throw is at most dropDistance long: v = (0.6, 0.8, 0) with
    // a distance of 3 lands 1.8 away. The landing height is 0 whatever the height of dropPoint.
    const ember::Vector3 landing(dropPoint.x + v.x * dropDistance, 0, dropPoint.z + v.z * dropDistance);
    ember::Tweens::Jump(placement, landing, jumpPower, 1, dropTime);
    dropCount -= 1;
}
