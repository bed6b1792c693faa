/*
 * Runs the minigun's frame: turning the gun, moving the aim, choosing an enemy and firing at it.
 * The gun and barrels turn first, from the aim the previous frame left; then a finger moves
 * aimTarget and a ray looks for an enemy, and only then is a shot tried. The steps are linked by
 * aimPosition and currentTargetedEnemy, which Aim writes and Shoot reads. Start has to run before
 * any aiming or reset, since it fetches the camera and records the position ResetAim goes back to.
 */
#include "game/bossfight/ShootManager.h"

#include "ember/core/ContentRules.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/input/Input.h"
#include "ember/math/Mathf.h"
#include "ember/math/Plane.h"
#include "ember/physics/Physics.h"
#include "ember/physics/RaycastHit.h"
#include "ember/services/Haptics.h"
#include "ember/ui/Canvas.h"
#include "ember/ui/RectTransform.h"
#include "game/framework/helpers/ExtensionMethods.h"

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
    EMBER_FIELD(type, Editor, miniGunBulletManager, "the belt each shot takes its bullet from");
    EMBER_FIELD(type, Editor, enemyManager, "not read by the game: the wave is found through the aim");
    EMBER_FIELD(type, Editor, shootPoint, "where a fired bullet starts its flight");
    EMBER_FIELD(type, Editor, bulletMoveTime, "seconds a fired bullet flies to the aimed point");
    EMBER_FIELD(type, Editor, fireRate, "not read by the game: fireRateInput sets the rate");
    EMBER_FIELD(type, Editor, fireRateInput, "shots a second at most while the finger is down");
    EMBER_FIELD(type, Runtime, shootTime);
    EMBER_FIELD(type, Editor, onEnemyShot, "not read by the game: each enemy raises its own");
    EMBER_FIELD(type, Editor, minigunAnimator, "the gun's animator, whose X and Y blend turn the gun towards the aim");
    EMBER_FIELD(type, Runtime, shootingAllowed);
    EMBER_FIELD(type, Runtime, currentTargetedEnemy);
    EMBER_FIELD(type, Editor, lookAtSpeed, "seconds the gun's turn towards the aim takes to settle (smoothing)");
    EMBER_FIELD(type, Editor, gunTip, "the barrel cluster that spins while firing");
    EMBER_FIELD(type, Editor, gunTipMaxRotateSpeed, "the barrels' top spin, in degrees a frame");
    EMBER_FIELD(type, Editor, gunTipRotateSlowDownSpeed,
                "degrees a frame the spin loses each second the gun is not firing");
    EMBER_FIELD(type, Editor, gunTipRotateSpeedUpSpeed, "degrees a frame the spin gains each second of firing");
    EMBER_FIELD(type, Runtime, gunTipRotateSpeed);
    EMBER_FIELD(type, Editor, muzzleFlash, "particles played while firing at an enemy");
    EMBER_FIELD(type, Runtime, camera);
    EMBER_FIELD(type, Editor, aimSensitivity,
                "how far the aim moves per pixel dragged, times the frame's seconds; used when dragRatio is 0");
    EMBER_FIELD(type, Editor, enemyLayer, "the layers the aim's rays hit enemies on");
    EMBER_FIELD(type, Editor, aimTarget, "the point the gun aims at, moved by the finger in its own plane");
    EMBER_FIELD(type, Editor, crossHair, "the crosshair on the screen; its parent's rectangle bounds the aim")
        .Needs<ember::RectTransform>()
        .NeedsOnParent<ember::RectTransform>();
    EMBER_FIELD(type, Runtime, aimPosition);
    EMBER_FIELD(type, Editor, dragRatio,
                "how far the crosshair follows the finger: 1 keeps it under the finger (0: aimSensitivity instead)");
    EMBER_FIELD(type, Editor, aimAssistRadius,
                "canvas units around the crosshair searched for an enemy the aim just misses (0: off)");
    EMBER_FIELD(type, Runtime, aimStart);
    EMBER_FIELD(type, Editor, onSpinUp,
                "the event raised as the barrels leave rest under a firing finger (its spin-up sound)");
    type.Method("EnableShooting", &ShootManager::EnableShooting);
    type.Method("DisableShooting", &ShootManager::DisableShooting);
    type.Method("ResetAim", &ShootManager::ResetAim);
    // The fight is lost a second after the belt ran empty while enemies stand, so the last bullet fired must have
    // landed by then; an aim that does not follow the finger finds no enemy to ask the belt for.
    ember::ContentRules::Add(type, [](const ShootManager& gun, ember::RuleReport& report) {
        // These tests are written as negated comparisons so that a NaN fails them too: !(NaN > 0)
        // is true, whereas NaN <= 0 would be false and let it pass.
        if (!(gun.fireRateInput > 0)) report.Fail("fireRateInput", "must be above 0");
        if (!(gun.bulletMoveTime >= 0 && gun.bulletMoveTime <= 1))
            report.Fail("bulletMoveTime", "must be 0 to 1 second");
        if (!(gun.aimSensitivity > 0)) report.Fail("aimSensitivity", "must be above 0");
        if (!(gun.dragRatio >= 0)) report.Fail("dragRatio", "must be 0 (off) or more");
        if (!(gun.aimAssistRadius >= 0)) report.Fail("aimAssistRadius", "must be 0 (off) or more");
    });
}

void ShootManager::Start() {
    // The camera has to be set first, because SetCrosshairPosition projects the aim point through
    // it.
    camera = ember::Camera::main();
    aimStart = aimTarget->transform().localPosition();
    SetCrosshairPosition();
}

// Moves only the aim point and the crosshair; the targeted enemy is chosen again by the next Aim
// that sees a finger.
void ShootManager::ResetAim() {
    aimTarget->transform().SetLocalPosition(aimStart);
    SetCrosshairPosition();
}

void ShootManager::EnableShooting() {
    shootingAllowed = true;
    crossHair->SetActive(true);
}

void ShootManager::DisableShooting() {
    // Aim does not look at this flag, so a finger still moves the aim point while firing is off.
    shootingAllowed = false;
    crossHair->SetActive(false);
}

void ShootManager::Update() {
    // These two run with or without a finger, so after a release the gun still settles on its aim
    // and the barrels wind down.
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
            // Leaving here keeps the flash playing; a frame without a finger or without a target
            // falls through to the Stop below.
            return;
        }
    }
    muzzleFlash->Stop();
}

void ShootManager::Aim() {
    const ember::Touch* touch = FingerDown();
    // With no finger down, the last aim point and target are kept as they are.
    if (!touch) return;
    ember::Transform& target = aimTarget->transform();
    const ember::Vector3 step = AimStep(touch->deltaPosition);
    const ember::Vector3 moved =
        dragRatio > 0 ? target.position() + target.TransformDirection(step) : target.position() + step;
    // The new position is tried on the screen before the target is moved, because the limit is a
    // screen rectangle.
    const ember::Vector3 screen = camera->WorldToScreenPoint(moved);
    const ember::Ref<ember::Transform> frame(crossHair->transform().parent());
    const ember::Ref<ember::RectTransform> bounds(frame->gameObject().GetComponent<ember::RectTransform>());
    // A step that would take the crosshair out of its frame is refused whole.
    if (bounds->ContainsScreenPoint({screen.x, screen.y})) target.Translate(target.TransformDirection(step));
    // Needed even when the step was refused: it puts aimPosition back on aimTarget, replacing the
    // hit point an earlier frame may have left there, so the ray below passes through the aim
    // point and not through an old hit.
    SetCrosshairPosition();

    const ember::Vector3 origin = camera->transform().position();
    ember::RaycastHit hit;
    Enemy* enemy = nullptr;
    // The ray has no length limit, so enemies standing beyond the aim point are met as well. A hit
    // moves aimPosition onto the surface struck, which is where Shoot sends the bullet.
    if (ember::Physics::Raycast(origin, aimPosition - origin, hit, ember::Physics::Infinity, enemyLayer)) {
        aimPosition = hit.point;
        // An enemy already marked to die still stops the ray but gives no target; the assist is
        // tried only when the ray meets nothing.
        enemy = Targetable(hit);
    } else if (AssistAim(hit, enemy)) {
        aimPosition = hit.point;
    }
    currentTargetedEnemy = enemy;
}

ember::Vector3 ShootManager::AimStep(ember::Vector2 delta) const {
    const ember::Transform& target = aimTarget->transform();
    if (dragRatio <= 0) {
        // A drag of 10 pixels at a sensitivity of 0.5 in a frame of 0.02 seconds gives a step of
        // 10 * 0.5 * 0.02 = 0.1.
        const float scale = aimSensitivity * ember::Time::deltaTime();
        return {delta.x * scale, delta.y * scale, 0};
    }
    // The point of the aim target's own plane that lies under the crosshair once it has followed the finger.
    const ember::Vector3 from = target.position();
    const ember::Vector3 screen = camera->WorldToScreenPoint(from);
    // The drag is applied in pixels and then carried back onto the plane, so no frame time is
    // involved: 10 pixels at a ratio of 1.5 shift the screen point by 15.
    const ember::Ray ray = camera->ScreenPointToRay({screen.x + delta.x * dragRatio, screen.y + delta.y * dragRatio});
    float enter = 0;
    // When the ray does not meet the plane there is no point to move to, and the aim holds still
    // for the frame.
    if (!ember::Plane(target.forward(), from).Raycast(ray, enter)) return ember::Vector3::zero();
    ember::Vector3 step = target.InverseTransformDirection(ray.GetPoint(enter) - from);
    // Both points lie in the target's plane, so z is only rounding error; clearing it keeps the
    // target from creeping out of that plane over many drags.
    step.z = 0;
    return step;
}

Enemy* ShootManager::Targetable(const ember::RaycastHit& hit) {
    // The collider struck may belong to a child object, hence the search up through the parents.
    // Refusing an enemy that will die saves bullets while the shots that finish it are still in
    // the air.
    Enemy* enemy = hit.transform()->gameObject().GetComponentInParent<Enemy>();
    return enemy && !enemy->WillDie() ? enemy : nullptr;
}

// The hit and enemy are meant for use only when this returns true; after false, hit may still hold
// a ray that met an enemy no longer worth a shot.
bool ShootManager::AssistAim(ember::RaycastHit& hit, Enemy*& enemy) const {
    if (aimAssistRadius <= 0) return false;
    const ember::Canvas* canvas = crossHair->GetComponentInParent<ember::Canvas>();
    // Turns canvas units into screen pixels: a radius of 40 at a scale factor of 2 searches 80
    // pixels.
    const float radius = aimAssistRadius * (canvas ? canvas->scaleFactor() : 1.0f);
    const ember::Vector3 centre = camera->WorldToScreenPoint(aimPosition);
    // Rings from the inside out, so the first enemy met is about the nearest to the crosshair.
    constexpr int kRings = 3;
    constexpr int kRays = 12;
    // A radius of 90 pixels gives rings at 30, 60 and 90. Rays on a ring are 30 degrees apart, and
    // the odd rings are turned by 15 degrees so that their rays fall between those of the even
    // ring. A search that finds nothing costs 36 raycasts.
    for (int ring = 1; ring <= kRings; ++ring) {
        const float r = radius * static_cast<float>(ring) / kRings;
        for (int i = 0; i < kRays; ++i) {
            const float angle =
                (static_cast<float>(i) + 0.5f * static_cast<float>(ring % 2)) * 2 * ember::Mathf::PI / kRays;
            const ember::Ray ray = camera->ScreenPointToRay(
                {centre.x + r * ember::Mathf::Cos(angle), centre.y + r * ember::Mathf::Sin(angle)});
            if (!ember::Physics::Raycast(ray, hit, ember::Physics::Infinity, enemyLayer)) continue;
            enemy = Targetable(hit);
            if (enemy) return true;
        }
    }
    return false;
}

void ShootManager::SetCrosshairPosition() {
    aimPosition = aimTarget->transform().position();
    const ember::Vector3 screen = camera->WorldToScreenPoint(aimPosition);
    ember::Ref<ember::RectTransform>(crossHair->GetComponent<ember::RectTransform>())
        ->SetPivotScreenPosition({screen.x, screen.y});
}

void ShootManager::Shoot() {
    const float now = ember::Time::time();
    // At 8 shots a second this lets one through every 0.125 seconds. The time is stored before the
    // target is checked, so an attempt without a target uses up its turn too.
    if (now - shootTime < 1 / fireRateInput) return;
    shootTime = now;
    Enemy* target = currentTargetedEnemy.Get();
    if (!target || target->WillDie()) return;
    // Asked for only once there is a target worth a shot, because NextBullet takes the bullet off
    // the belt and advances it, or raises the out-of-bullets event.
    Bullet* bullet = miniGunBulletManager->NextBullet();
    if (!bullet) return;
    const float damage = bullet->Damage();
    // The order matters: CheckWillDie is handed this shot's damage while the health does not yet
    // include it, and ApplyDamage then subtracts it. Both happen at firing, so the next shot
    // already sees the result.
    target->CheckWillDie(damage);
    target->ApplyDamage(damage);
    // Taken off the belt's path before being placed at the muzzle, so that the flight starts from
    // shootPoint.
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
    // Dropping the height leaves the sideways turn. The angle is scaled so that 45 degrees or more
    // gives 1, with the side as its sign: 22.5 degrees gives 0.5 one way or the other.
    const ember::Vector3 h{a.x - p.x, 0, a.z - p.z};
    const float x = std::min(ember::Vector3::Angle(h, f) / 45, 1.0f) *
                    ExtensionMethods::AngleDirNormalized(f, h, ember::Vector3::up());
    // The same for the tilt, this time dropping x. It works in world axes, which presumes a gun
    // facing along the world's z.
    const ember::Vector3 v{0, a.y - p.y, a.z - p.z};
    const float y = std::min(ember::Vector3::Angle(v, f) / 45, 1.0f) *
                    ExtensionMethods::AngleDirNormalized(f, v, ember::Vector3{-1, 0, 0});
    const float dt = ember::Time::deltaTime();
    minigunAnimator->SetFloat("X", x, lookAtSpeed, dt);
    minigunAnimator->SetFloat("Y", y, lookAtSpeed, dt);
}

void ShootManager::RotateGunTip() {
    // The speed is in degrees a frame, so it is not multiplied by the frame time here, while its
    // gain and loss are.
    gunTip->transform().Rotate({0, 0, gunTipRotateSpeed});
    // The loss applies during firing as well, so the barrels gain only the difference: 30 gained
    // and 10 lost a second make 20. A loss that overshoots below zero is set to 0 on the next
    // call.
    if (gunTipRotateSpeed > 0)
        gunTipRotateSpeed -= ember::Time::deltaTime() * gunTipRotateSlowDownSpeed;
    else if (gunTipRotateSpeed < 0)
        gunTipRotateSpeed = 0;
}

void ShootManager::SpeedUpMiniGunTip() {
    // Read before the gain is added, so the event can be raised only in the frame where the speed
    // leaves rest. Values below zero count as rest because the slow-down can overshoot.
    const bool atRest = gunTipRotateSpeed <= 0;
    gunTipRotateSpeed = ember::Mathf::Clamp(gunTipRotateSpeed + ember::Time::deltaTime() * gunTipRotateSpeedUpSpeed,
                                            0.0f, gunTipMaxRotateSpeed);
    // The whine belongs to the barrels starting, not to a finger that passes the aim over an enemy.
    if (atRest && gunTipRotateSpeed > 0 && onSpinUp) onSpinUp->Raise();
}
