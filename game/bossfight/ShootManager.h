// ShootManager: the minigun. A dragged finger moves the aim point (never out of the crosshair's parent
// rectangle); the ray from the camera through it picks the enemy under the crosshair. While a finger is down and
// shooting is allowed it fires at most fireRateInput bullets a second at that enemy, committing each shot's damage
// at once. The gun turns to the aim point through its animator's "X" and "Y", its barrels spin up while firing.
// Two helps for a thumb on glass, both off at 0: with dragRatio above 0 the crosshair follows the finger across
// the screen at that ratio (whatever the frame rate and screen size) instead of by finger pixels x aimSensitivity x
// frame time; with aimAssistRadius above 0 a ray that misses is pulled to the enemy nearest the crosshair within
// that many canvas units. onSpinUp, when set, is raised as the barrels leave rest. ResetAim puts the aim back where it
// stood before the first frame, so each fight starts with the crosshair in the same place.
#pragma once

#include "ember/anim/Animator.h"
#include "ember/camera/Camera.h"
#include "ember/core/Behaviour.h"
#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "ember/math/Vector3.h"
#include "ember/particles/ParticleSystem.h"
#include "ember/physics/LayerMask.h"
#include "ember/physics/RaycastHit.h"
#include "game/bossfight/Enemy.h"
#include "game/bossfight/EnemyManager.h"
#include "game/bossfight/MiniGunBulletManager.h"
#include "game/framework/events/GameEvent.h"
#include "game/framework/helpers/Singleton.h"

class ShootManager : public Singleton<ShootManager> {
    EMBER_TYPE(ShootManager, Singleton<ShootManager>)
public:
    void EnableShooting();
    void DisableShooting();
    void ResetAim();

    Enemy* CurrentTargetedEnemy() const { return currentTargetedEnemy.Get(); }
    ember::Vector3 AimPosition() const { return aimPosition; }

protected:
    void Start() override;
    void Update() override;

private:
    void Aim();
    // The aim target's step along its own x and y for a finger that moved by `delta` pixels.
    ember::Vector3 AimStep(ember::Vector2 delta) const;
    // The nearest enemy the ring of rays around the crosshair meets, for a ray that met none.
    bool AssistAim(ember::RaycastHit& hit, Enemy*& enemy) const;
    static Enemy* Targetable(const ember::RaycastHit& hit);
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
    float dragRatio = 0;
    float aimAssistRadius = 0;
    ember::Vector3 aimStart;
    ember::Ref<GameEvent> onSpinUp;
};
