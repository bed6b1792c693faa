/*
 * Moves a bullet along the belt, fires it and settles its landing. Belt moves go through
 * MoveBulletOnPath, which keeps positionOnPath as the place now and targetPos as the place the
 * glide will end. DisableSpline takes the bullet off the path, ShotToEnemy tweens it to the aim
 * point, and the tween's end calls Hit.
 */
#include "game/bossfight/Bullet.h"

#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"
#include "ember/tween/Tweens.h"
#include "game/bossfight/Enemy.h"
#include "game/economy/MoneyText.h"
#include "game/economy/PlayerEconomy.h"
#include "game/framework/events/EventManager.h"
#include "game/pools/ParticlePooled.h"

EMBER_DEFINE_TYPE(Bullet)

void Bullet::Describe(ember::TypeBuilder<Bullet>& type) {
    EMBER_FIELD(type, Runtime, renderer);
    EMBER_FIELD(type, Runtime, damage);
    EMBER_FIELD(type, Runtime, splinePositioner);
    EMBER_FIELD(type, Runtime, positionOnPath);
    EMBER_FIELD(type, Runtime, targetPos);
    EMBER_FIELD(type, Runtime, particleSystem);
    type.NeedsBeside<ember::SplineFollower>()
        .NeedsBelow<ember::MeshRenderer>()
        .NeedsBelow<ember::ParticleSystem>()
        .NeedsInScene<Orvane::Game::PlayerEconomy>();
}

void Bullet::Awake() {
    renderer = gameObject().GetComponentInChildren<ember::MeshRenderer>();
    particleSystem = gameObject().GetComponentInChildren<ember::ParticleSystem>();
    splinePositioner = GetComponent<ember::SplineFollower>();
    // OnDestroy must name the same receiver and method to undo this.
    Orvane::Core::EventManager::NextLevelCreated.Subscribe(static_cast<Poolable*>(this), &Poolable::ReturnToPool);
}

void Bullet::OnDestroy() {
    Orvane::Core::EventManager::NextLevelCreated.Unsubscribe(static_cast<Poolable*>(this), &Poolable::ReturnToPool);
}

void Bullet::SetBullet(ember::Color color, float value) {
    SetColor(color);
    SetDamage(value);
}

void Bullet::SetColor(ember::Color color) { renderer->SetColor(ember::MeshRenderer::kBaseColor, color); }

void Bullet::SetSplineComputer(ember::SplinePath* computer) {
    splinePositioner->SetEnabled(true);
    splinePositioner->SetPath(computer);
}

void Bullet::DisableSpline() {
    splinePositioner->Detach();
    splinePositioner->SetEnabled(false);
    // A glide left running would keep setting the path position and stopping the trail.
    StopAllCoroutines();
}

void Bullet::SetPositionOnPath(float value) {
    positionOnPath = value;
    // The target moves too, or the next move would first snap the bullet back to an old one.
    targetPos = value;
    SetPositionOnPath();
}

void Bullet::SetPositionOnPath() {
    splinePositioner->SetFraction(positionOnPath);
    // Runs on every glide step, so a bullet on the belt shows no trail.
    particleSystem->Stop();
    renderer->SetEnabled(true);
}

void Bullet::MoveBulletOnPath(float moveDistance, float time) {
    // Comes first so that the new target builds on the old one: a bullet at 0.25 bound for 0.30
    // snaps to 0.30, and a move of 0.05 then aims for 0.35.
    StopMovingAndSet();
    targetPos = positionOnPath + moveDistance;
    moveCoroutine = StartCoroutine(CO_MoveBullet(moveDistance, time));
}

void Bullet::StopMovingAndSet() {
    if (moveCoroutine) StopCoroutine(moveCoroutine);
    positionOnPath = targetPos;
    SetPositionOnPath();
}

// Glides at even speed: from 0.2 by 0.1 over half a second, it is at 0.25 after a quarter second.
// A time of 0 skips the loop, and with it the division, and goes straight to the end.
ember::Coroutine Bullet::CO_MoveBullet(float moveDistance, float time) {
    const float _startPos = positionOnPath;
    const float _newPos = _startPos + moveDistance;
    float _time = 0;
    while (_time < time) {
        _time += ember::Time::deltaTime();
        // The clamp keeps a long last frame from overshooting.
        positionOnPath = _startPos + (_newPos - _startPos) * ember::Mathf::Clamp01(_time / time);
        SetPositionOnPath();
        co_await ember::NextFrame{};
    }
    positionOnPath = _newPos;
    SetPositionOnPath();
}

void Bullet::ShotToEnemy(Enemy& enemy, float bulletMoveTime, ember::Vector3 aimPosition) {
    // The aim point is fixed at firing, so the flight does not follow an enemy that moves. The
    // reference, unlike a raw pointer, can be asked at landing whether the enemy still exists.
    ember::Tweens::Move(transform(), aimPosition, bulletMoveTime)
        .OnComplete([this, target = ember::Ref<Enemy>(&enemy)] { Hit(target.Get()); });
    particleSystem->Play();
}

void Bullet::Hit(Enemy* enemy) {
    if (enemy) enemy->TakeDamage();
    ReturnToPool();
    const ember::Vector3 at = transform().position();
    // The effect and the text are optional: if the pool gives none, the landing goes on and the
    // money is still paid.
    if (ParticlePooled* effect = Poolable::Get<ParticlePooled>()) {
        effect->transform().SetPosition(at);
        effect->gameObject().SetActive(true);
    }
    if (MoneyText* text = Poolable::Get<MoneyText>()) {
        text->transform().SetPosition(at);
        text->gameObject().SetActive(true);
        text->SetText(damage);
    }
    Orvane::Game::PlayerEconomy::Instance()->AddMoney(damage);
}
