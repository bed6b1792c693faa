// MiniGunBulletManager: the minigun's ammunition belt. Turns the collected loads into coloured bullets riding a
// path towards the gun, one bullet per step of the path; each shot takes the front bullet, makes a replacement
// at the path's start from the loads left, and moves the whole belt one step on. Asking an empty belt raises
// onOutOfBullets, every time. onBeltEmptied (optional) is raised once the belt holds nothing to fire: after a first
// fill that found no loads, or after the shot that took its last bullet, so the fight can be decided then rather
// than at the next pull of the trigger.
#pragma once

#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "ember/math/Vector3.h"
#include "ember/spline/SplinePath.h"
#include "game/bossfight/Bullet.h"
#include "game/bossfight/BulletData.h"
#include "game/framework/events/GameEvent.h"
#include "game/framework/helpers/Singleton.h"

#include <memory>
#include <span>
#include <vector>

class MiniGunBulletManager : public Singleton<MiniGunBulletManager> {
    EMBER_TYPE(MiniGunBulletManager, Singleton<MiniGunBulletManager>)
public:
    using Load = std::shared_ptr<BulletData>;

    void FillBullets(std::span<const Load> bulletData);
    void ProduceFirstBullets();
    // The bullet to fire, or null (after raising onOutOfBullets) when the belt is empty.
    Bullet* NextBullet();

    const std::vector<ember::Ref<Bullet>>& ActiveBullets() const { return activeBullets; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SpawnBullet(const Load& load);
    void SetBullet(Bullet& bullet, const BulletData& load);
    void SetBulletsPositionOnPath();
    void MoveBullets();
    // A world distance as a fraction of the path.
    float Fraction(float distance) const;
    void ClearBelt();
    void RaiseIfEmptied();

    std::vector<Load> bulletDataList;
    std::vector<ember::Ref<Bullet>> activeBullets;

public:
    std::vector<Load> bdata;
    std::vector<ember::Ref<Bullet>> aBullets;

private:
    Load currentBulletData;
    float bulletCountOnConveyor = 0;
    ember::Ref<ember::GameObject> bulletSpawnPosition;
    float bulletSpacing = 0;
    ember::Vector3 bulletMoveDirection;
    float firstBulletsMoveTime = 0;
    float bulletMoveTime = 0;
    ember::Ref<GameEvent> onOutOfBullets;
    ember::Ref<GameEvent> onBeltEmptied;
    ember::Ref<ember::SplinePath> splineComputer;
    float splineLenght = 0;
    float bulletDistance = 0;
    float bulletDistanceOnPath = 0;
};
