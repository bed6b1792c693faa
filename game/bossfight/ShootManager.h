// ShootManager: the minigun. A dragged finger moves the aim point (never out of the crosshair's parent
// rectangle); the ray from the camera through it picks the enemy under the crosshair. While a finger is down and
// shooting is allowed it fires at most fireRateInput bullets a second at that enemy, committing each shot's damage
// at once. The gun turns to the aim point through its animator's "X" and "Y", its barrels spin up while firing.
#pragma once

#include "ember/anim/Animator.h"
#include "ember/camera/Camera.h"
#include "ember/core/Behaviour.h"
#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "ember/math/Vector3.h"
#include "ember/particles/ParticleSystem.h"
#include "ember/physics/LayerMask.h"
#include "game/bossfight/Enemy.h"
#include "game/bossfight/EnemyManager.h"
#include "game/bossfight/MiniGunBulletManager.h"
#include "game/framework/GameEvent.h"
#include "game/framework/Singleton.h"

class ShootManager : public Singleton<ShootManager> {
    EMBER_TYPE(ShootManager, Singleton<ShootManager>)
public:
    void EnableShooting();
    void DisableShooting();

    Enemy* CurrentTargetedEnemy() const { return currentTargetedEnemy.Get(); }
    ember::Vector3 AimPosition() const { return aimPosition; }

protected:
    void Start() override;
    void Update() override;

private:
    void Aim();
    void SetCrosshairPosition();
    void Shoot();
    void MinigunLook();
    void RotateGunTip();
    void SpeedUpMiniGunTip();

    ember::Ref<MiniGunBulletManager> miniGunBulletManager;
    ember::Ref<EnemyManager> enemyManager;
    ember::Ref<ember::GameObject> shootPoint;
    float bulletMoveTime = 0;
    float fireRate = 0;
    float fireRateInput = 0;
    float shootTime = 0;
    ember::Ref<GameEvent> onEnemyShot;
    ember::Ref<ember::Animator> minigunAnimator;
    bool shootingAllowed = false;
    ember::Ref<Enemy> currentTargetedEnemy;
    float lookAtSpeed = 0;
    ember::Ref<ember::GameObject> gunTip;
    float gunTipMaxRotateSpeed = 0;
    float gunTipRotateSlowDownSpeed = 0;
    float gunTipRotateSpeedUpSpeed = 0;
    float gunTipRotateSpeed = 0;
    ember::Ref<ember::ParticleSystem> muzzleFlash;
    ember::Ref<ember::Camera> camera;
    float aimSensitivity = 0;
    ember::LayerMask enemyLayer;
    ember::Ref<ember::GameObject> aimTarget;
    ember::Ref<ember::GameObject> crossHair;
    ember::Vector3 aimPosition;
};
