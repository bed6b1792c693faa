// Bullet: a pooled minigun bullet with two lives. On the belt its path follower holds it at a fraction of the
// belt's path, and a routine of its own glides it from step to step (a new move first finishes the one under
// way). Fired, it leaves the path and flies straight to its aim point with its trail on; the landing hurts its
// enemy, pays its damage into the wallet with a money text and a hit effect, and sends it back to its pool.
// Whatever it is doing, it goes back to its pool when the next level has been built.
#pragma once

#include "ember/core/CoroutineHandle.h"
#include "ember/core/Ref.h"
#include "ember/math/Color.h"
#include "ember/math/Vector3.h"
#include "ember/particles/ParticleSystem.h"
#include "ember/render/MeshRenderer.h"
#include "ember/spline/SplineFollower.h"
#include "game/pools/Poolable.h"

class Enemy;

class Bullet : public Poolable {
    EMBER_TYPE(Bullet, Poolable)
public:
    float Damage() const { return damage; }
    float PositionOnPath() const { return positionOnPath; }

    void SetBullet(ember::Color color, float value);
    void SetSplineComputer(ember::SplinePath* computer);
    void DisableSpline();
    void SetPositionOnPath(float value);
    void MoveBulletOnPath(float moveDistance, float time);
    void ShotToEnemy(Enemy& enemy, float bulletMoveTime, ember::Vector3 aimPosition);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetColor(ember::Color color);
    void SetDamage(float value) { damage = value; }
    void SetPositionOnPath();
    void StopMovingAndSet();
    // Every landing pays; the enemy is null when it went with its level while the bullet flew.
    void Hit(Enemy* enemy);
    ember::Coroutine CO_MoveBullet(float moveDistance, float time);

    // The renderer's own colour table is its property override.
    ember::Ref<ember::MeshRenderer> renderer;
    float damage = 0;
    ember::Ref<ember::SplineFollower> splinePositioner;
    float positionOnPath = 0;
    float targetPos = 0;
    ember::CoroutineHandle moveCoroutine;
    ember::Ref<ember::ParticleSystem> particleSystem;
};
