/*
 * Feeds bullets from a queue of loads onto a path and hands them out from the front. FillBullets
 * only queues; ProduceFirstBullets then uses loads until the belt is full and spreads the bullets
 * out, and each NextBullet takes the front one, spawns at most one replacement and advances the
 * rest. The load being used up sits in currentBulletData and has already left bulletDataList, so
 * what remains to spawn is the two together. Awake must have run first, because the spacing comes
 * from the path length it measures.
 */
#include "game/bossfight/MiniGunBulletManager.h"

#include "ember/core/ContentRules.h"
#include "ember/math/Mathf.h"
#include "game/framework/events/EventManager.h"

EMBER_DEFINE_TYPE(MiniGunBulletManager)

void MiniGunBulletManager::Describe(ember::TypeBuilder<MiniGunBulletManager>& type) {
    EMBER_FIELD(type, Runtime, activeBullets);
    EMBER_FIELD(type, Runtime, aBullets);
    EMBER_FIELD(type, Editor, bulletCountOnConveyor, "bullets the belt holds at once, evenly along its path");
    EMBER_FIELD(type, Editor, bulletSpawnPosition, "not read by the game: bullets start at the path's beginning");
    EMBER_FIELD(type, Editor, bulletSpacing,
                "not read by the game: the spacing follows from the path's length and bulletCountOnConveyor");
    EMBER_FIELD(type, Editor, bulletMoveDirection, "not read by the game: bullets follow the path");
    EMBER_FIELD(type, Editor, firstBulletsMoveTime, "not read by the game: the first fill uses bulletMoveTime too");
    EMBER_FIELD(type, Editor, bulletMoveTime, "seconds a bullet takes to move one step along the belt");
    EMBER_FIELD(type, Editor, onOutOfBullets, "raised each time the gun asks an empty belt for a bullet");
    EMBER_FIELD(type, Editor, onBeltEmptied, "raised once the belt holds nothing more to fire (optional)");
    EMBER_FIELD(type, Runtime, splineComputer);
    EMBER_FIELD(type, Runtime, splineLenght);
    EMBER_FIELD(type, Runtime, bulletDistance);
    EMBER_FIELD(type, Runtime, bulletDistanceOnPath);
    type.Method("ProduceFirstBullets", &MiniGunBulletManager::ProduceFirstBullets).NeedsBeside<ember::SplinePath>();
    ember::ContentRules::Add(type, [](const MiniGunBulletManager& belt, ember::RuleReport& report) {
        if (belt.bulletCountOnConveyor < 1) report.Fail("bulletCountOnConveyor", "must be at least 1");
    });
}

void MiniGunBulletManager::Awake() {
    splineComputer = GetComponent<ember::SplinePath>();
    splineLenght = splineComputer->CalculateLength(0, 1);
    // A path 12 long with room for 24 bullets gives a step of 0.5. The content rule of at least 1
    // keeps the divisor off zero.
    bulletDistance = splineLenght / bulletCountOnConveyor;
    // The belt outlives a level; its bullets go back to their pool when the next one is built, so what it
    // still holds of the last fight must go with them.
    Orvane::Core::EventManager::NextLevelCreated.Subscribe(this, &MiniGunBulletManager::ClearBelt);
}

void MiniGunBulletManager::OnDestroy() {
    // Pairs with the subscription in Awake, so the event keeps no call into a destroyed belt.
    Orvane::Core::EventManager::NextLevelCreated.Unsubscribe(this, &MiniGunBulletManager::ClearBelt);
}

void MiniGunBulletManager::ClearBelt() {
    bulletDataList.clear();
    activeBullets.clear();
    bdata.clear();
    aBullets.clear();
    currentBulletData.reset();
    bulletDistanceOnPath = 0;
}

void MiniGunBulletManager::FillBullets(std::span<const Load> bulletData) {
    bulletDataList.insert(bulletDataList.end(), bulletData.begin(), bulletData.end());
}

float MiniGunBulletManager::Fraction(float distance) const {
    return splineLenght == 0 ? 0.0f : ember::Mathf::Clamp01(distance / splineLenght);
}

void MiniGunBulletManager::ProduceFirstBullets() {
    int spawned = 0;
    // With room for 20 and three loads of 8, this test passes at 0, 8 and 16 bullets, so 24 are
    // spawned.
    while (bulletCountOnConveyor > static_cast<float>(spawned) && !bulletDataList.empty()) {
        currentBulletData = bulletDataList.front();
        bulletDataList.erase(bulletDataList.begin());
        // A load is always used whole, so the last one may overfill the belt.
        while (currentBulletData->BulletCount() > 0) {
            // The loop relies on the ProduceBullet call inside SpawnBullet to bring the load's
            // count down.
            SpawnBullet(currentBulletData);
            ++spawned;
        }
    }
    SetBulletsPositionOnPath();
    RaiseIfEmptied();
}

void MiniGunBulletManager::SpawnBullet(const Load& load) {
    const ember::Ref<Bullet> bullet(Poolable::Get<Bullet>());
    SetBullet(*bullet, *load);
    activeBullets.push_back(bullet);
    load->ProduceBullet();
    bullet->gameObject().SetActive(true);
    bullet->SetSplineComputer(splineComputer.Get());
    // Every bullet enters at the path's start: the initial spread and each shot's advance then leave one bullet
    // per step.
    bullet->SetPositionOnPath(0);
}

void MiniGunBulletManager::SetBullet(Bullet& bullet, const BulletData& load) {
    // The damage is split over DefaultBulletCount, not over the BulletCount that tells what is
    // left: 30 damage over 10 gives 3 a bullet.
    bullet.SetBullet(load.Color(), load.Damage() / static_cast<float>(load.DefaultBulletCount()));
}

void MiniGunBulletManager::SetBulletsPositionOnPath() {
    bulletDistanceOnPath = Fraction(bulletDistance);
    // The front bullet travels farthest. Three bullets with a step of 0.5 move 1.5, 1 and 0.5
    // along the path; on an overfilled belt the foremost ones are clamped to the path's end.
    int k = static_cast<int>(activeBullets.size());
    for (const auto& bullet : activeBullets) {
        bullet->MoveBulletOnPath(Fraction(bulletDistance * static_cast<float>(k)), bulletMoveTime);
        --k;
    }
}

Bullet* MiniGunBulletManager::NextBullet() {
    if (activeBullets.empty()) {
        onOutOfBullets->Raise();
        return nullptr;
    }
    Bullet* bullet = activeBullets.front().Get();
    activeBullets.erase(activeBullets.begin());
    // The load in use is finished before the next is taken. Once both sources are spent nothing is
    // spawned, and the belt shrinks by one with each shot.
    if (currentBulletData && currentBulletData->BulletCount() > 0) {
        SpawnBullet(currentBulletData);
    } else if (!bulletDataList.empty()) {
        currentBulletData = bulletDataList.front();
        bulletDataList.erase(bulletDataList.begin());
        SpawnBullet(currentBulletData);
    }
    // Moving after the spawn carries the replacement off the path's start together with the
    // others, which leaves the start free for the next one.
    MoveBullets();
    // These public copies are refreshed only here and emptied by ClearBelt, so they do not show
    // the first fill until a shot is taken.
    aBullets.assign(activeBullets.begin(), activeBullets.end());
    bdata.assign(bulletDataList.begin(), bulletDataList.end());
    RaiseIfEmptied();
    return bullet;
}

void MiniGunBulletManager::RaiseIfEmptied() {
    if (activeBullets.empty() && onBeltEmptied) onBeltEmptied->Raise();
}

void MiniGunBulletManager::MoveBullets() {
    for (const auto& bullet : activeBullets) bullet->MoveBulletOnPath(bulletDistanceOnPath, bulletMoveTime);
}
