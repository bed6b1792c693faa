#include "game/bossfight/ShootManager.h"

#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/input/Input.h"
#include "ember/math/Mathf.h"
#include "ember/physics/Physics.h"
#include "ember/physics/RaycastHit.h"
#include "ember/reflect/ContentRules.h"
#include "ember/services/Haptics.h"
#include "ember/ui/RectTransform.h"
#include "game/framework/ExtensionMethods.h"

#include <algorithm>

EMBER_DEFINE_TYPE(ShootManager)

namespace {

// The first finger still on the glass: a lifted finger's last report no longer aims or fires.
const ember::Touch* FingerDown() {
    for (const ember::Touch& touch : ember::Input::touches())
        if (touch.phase != ember::TouchPhase::Ended && touch.phase != ember::TouchPhase::Canceled) return &touch;
    return nullptr;
}

} // namespace

void ShootManager::Describe(ember::TypeBuilder<ShootManager>& type) {
    type.Editor("miniGunBulletManager", &ShootManager::miniGunBulletManager)
        .Editor("enemyManager", &ShootManager::enemyManager)
        .Editor("shootPoint", &ShootManager::shootPoint)
        .Editor("bulletMoveTime", &ShootManager::bulletMoveTime)
        .Editor("fireRate", &ShootManager::fireRate)
        .Editor("fireRateInput", &ShootManager::fireRateInput)
        .Runtime("shootTime", &ShootManager::shootTime)
        .Editor("onEnemyShot", &ShootManager::onEnemyShot)
        .Editor("minigunAnimator", &ShootManager::minigunAnimator)
        .Runtime("shootingAllowed", &ShootManager::shootingAllowed)
        .Runtime("currentTargetedEnemy", &ShootManager::currentTargetedEnemy)
        .Editor("lookAtSpeed", &ShootManager::lookAtSpeed)
        .Editor("gunTip", &ShootManager::gunTip)
        .Editor("gunTipMaxRotateSpeed", &ShootManager::gunTipMaxRotateSpeed)
        .Editor("gunTipRotateSlowDownSpeed", &ShootManager::gunTipRotateSlowDownSpeed)
        .Editor("gunTipRotateSpeedUpSpeed", &ShootManager::gunTipRotateSpeedUpSpeed)
        .Runtime("gunTipRotateSpeed", &ShootManager::gunTipRotateSpeed)
        .Editor("muzzleFlash", &ShootManager::muzzleFlash)
        .Runtime("camera", &ShootManager::camera)
        .Editor("aimSensitivity", &ShootManager::aimSensitivity)
        .Editor("enemyLayer", &ShootManager::enemyLayer)
        .Editor("aimTarget", &ShootManager::aimTarget)
        .Editor("crossHair", &ShootManager::crossHair)
        .Needs<ember::RectTransform>()
        .NeedsOnParent<ember::RectTransform>()
        .Runtime("aimPosition", &ShootManager::aimPosition)
        .Method("EnableShooting", &ShootManager::EnableShooting)
        .Method("DisableShooting", &ShootManager::DisableShooting);
    ember::ContentRules::Add(type, [](const ShootManager& gun, ember::RuleReport& report) {
        if (!(gun.fireRateInput > 0)) report.Fail("fireRateInput", "must be above 0");
    });
}

void ShootManager::Start() {
    camera = ember::Camera::main();
    SetCrosshairPosition();
}

void ShootManager::EnableShooting() {
    shootingAllowed = true;
    crossHair->SetActive(true);
}

void ShootManager::DisableShooting() {
    shootingAllowed = false;
    crossHair->SetActive(false);
}

void ShootManager::Update() {
    MinigunLook();
    RotateGunTip();
    Aim();
    if (FingerDown()) {
        if (shootingAllowed) {
            Shoot();
            SpeedUpMiniGunTip();
        }
        if (currentTargetedEnemy) {
            if (!muzzleFlash->isPlaying()) muzzleFlash->Play();
            return;
        }
    }
    muzzleFlash->Stop();
}

void ShootManager::Aim() {
    const ember::Touch* touch = FingerDown();
    if (!touch) return;
    const ember::Vector2 delta = touch->deltaPosition;
    const float scale = aimSensitivity * ember::Time::deltaTime();
    const ember::Vector3 step{delta.x * scale, delta.y * scale, 0};
    ember::Transform& target = aimTarget->transform();
    const ember::Vector3 screen = camera->WorldToScreenPoint(target.position() + step);
    const ember::Ref<ember::Transform> frame(crossHair->transform().parent());
    const ember::Ref<ember::RectTransform> bounds(frame->gameObject().GetComponent<ember::RectTransform>());
    // A step that would take the crosshair out of its frame is refused whole.
    if (bounds->ContainsScreenPoint({screen.x, screen.y})) target.Translate(target.TransformDirection(step));
    SetCrosshairPosition();

    const ember::Vector3 origin = camera->transform().position();
    ember::RaycastHit hit;
    if (ember::Physics::Raycast(origin, aimPosition - origin, hit, ember::Physics::Infinity, enemyLayer)) {
        aimPosition = hit.point;
        Enemy* enemy = hit.transform()->gameObject().GetComponentInParent<Enemy>();
        currentTargetedEnemy = enemy && !enemy->WillDie() ? enemy : nullptr;
    } else {
        currentTargetedEnemy = nullptr;
    }
}

void ShootManager::SetCrosshairPosition() {
    aimPosition = aimTarget->transform().position();
    const ember::Vector3 screen = camera->WorldToScreenPoint(aimPosition);
    ember::Ref<ember::RectTransform>(crossHair->GetComponent<ember::RectTransform>())
        ->SetPivotScreenPosition({screen.x, screen.y});
}

void ShootManager::Shoot() {
    const float now = ember::Time::time();
    if (now - shootTime < 1 / fireRateInput) return;
    shootTime = now;
    Enemy* target = currentTargetedEnemy.Get();
    if (!target || target->WillDie()) return;
    Bullet* bullet = miniGunBulletManager->NextBullet();
    if (!bullet) return;
    const float damage = bullet->Damage();
    target->CheckWillDie(damage);
    target->ApplyDamage(damage);
    bullet->DisableSpline();
    bullet->transform().SetPosition(shootPoint->transform().position());
    bullet->transform().LookAt(target->transform().position());
    bullet->ShotToEnemy(*target, bulletMoveTime, aimPosition);
    ember::Haptics::LightImpact();
}

void ShootManager::MinigunLook() {
    const ember::Transform& self = transform();
    const ember::Vector3 p = self.position();
    const ember::Vector3 f = self.forward();
    const ember::Vector3 a = aimPosition;
    const ember::Vector3 h{a.x - p.x, 0, a.z - p.z};
    const float x = std::min(ember::Vector3::Angle(h, f) / 45, 1.0f) *
                    ExtensionMethods::AngleDirNormalized(f, h, ember::Vector3::up());
    const ember::Vector3 v{0, a.y - p.y, a.z - p.z};
    const float y = std::min(ember::Vector3::Angle(v, f) / 45, 1.0f) *
                    ExtensionMethods::AngleDirNormalized(f, v, ember::Vector3{-1, 0, 0});
    const float dt = ember::Time::deltaTime();
    minigunAnimator->SetFloat("X", x, lookAtSpeed, dt);
    minigunAnimator->SetFloat("Y", y, lookAtSpeed, dt);
}

void ShootManager::RotateGunTip() {
    gunTip->transform().Rotate({0, 0, gunTipRotateSpeed});
    if (gunTipRotateSpeed > 0)
        gunTipRotateSpeed -= ember::Time::deltaTime() * gunTipRotateSlowDownSpeed;
    else if (gunTipRotateSpeed < 0)
        gunTipRotateSpeed = 0;
}

void ShootManager::SpeedUpMiniGunTip() {
    gunTipRotateSpeed = ember::Mathf::Clamp(gunTipRotateSpeed + ember::Time::deltaTime() * gunTipRotateSpeedUpSpeed,
                                            0.0f, gunTipMaxRotateSpeed);
}
