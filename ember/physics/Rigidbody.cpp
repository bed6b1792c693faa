/*
 * Drives one Bullet body for a game object. Settings such as mass and drag live in the component's
 * own fields, while pose and motion are read from and written to the body behind proxy_. Enabling
 * and disabling attach and detach the component at PhysicsWorld, and a changed setting is passed
 * on through Refresh while a proxy exists. Without a proxy, pose calls fall back to the transform,
 * and velocity writes, forces and impulses are dropped.
 */
#include "ember/physics/Rigidbody.h"

#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/physics/BodyProxy.h"
#include "ember/physics/PhysicsWorld.h"

#include <stdexcept>
#include <string>

namespace ember {

EMBER_DEFINE_TYPE(ember::Rigidbody)

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    EMBER_FIELD(type, Editor, mass_, "kilograms");
    EMBER_FIELD(type, Editor, drag_, "how fast the body's motion dies away (0: never)");
    EMBER_FIELD(type, Editor, angularDrag_, "how fast the body's turning dies away (0: never)");
    EMBER_FIELD(type, Editor, useGravity_, "whether gravity pulls the body");
    EMBER_FIELD(type, Editor, isKinematic_,
                "whether the body is moved by the game alone, not pushed by forces or contacts");
    EMBER_FIELD(type, Editor, constraints_, "the axes along or about which the body may not move or turn");
}

// The world, or its physics service, may be gone before the body is, so each is looked up first
// and Detach is skipped if either is missing.
Rigidbody::~Rigidbody() {
    if (proxy_ && World::CurrentOrNull())
        if (PhysicsWorld* physics = World::Current().FindService<PhysicsWorld>()) physics->Detach(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Attach(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::Current().Detach(*this); }

// Refresh is given only the component, so setters store the new value before calling this.
void Rigidbody::SettingsChanged() {
    if (proxy_) PhysicsWorld::Current().Refresh(*this);
}

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused too; throwing before the store keeps
    // the old mass.
    if (!(mass > 0.0f)) throw std::invalid_argument("A body's mass must be above 0, got " + std::to_string(mass));
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    SettingsChanged();
}

Vector3 Rigidbody::velocity() const { return proxy_ ? FromBullet(proxy_->body->getLinearVelocity()) : Vector3(); }

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (!proxy_) return;
    proxy_->body->setLinearVelocity(ToBullet(velocity));
    // Bullet does not move a sleeping body, so without waking it the new velocity would have no
    // effect yet.
    proxy_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return proxy_ ? FromBullet(proxy_->body->getAngularVelocity()) : Vector3();
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    if (!proxy_) return;
    proxy_->body->setAngularVelocity(ToBullet(radiansPerSecond));
    proxy_->body->activate(true);
}

Vector3 Rigidbody::position() const {
    return proxy_ ? FromBullet(proxy_->body->getWorldTransform().getOrigin()) : transform().position();
}

void Rigidbody::SetPosition(Vector3 position) {
    if (!proxy_) return transform().SetPosition(position);
    btTransform pose = proxy_->body->getWorldTransform();
    pose.setOrigin(ToBullet(position));
    proxy_->body->setWorldTransform(pose);
    // Bullet derives the pose it gives motion states from this transform, so a stale one would
    // show the old place.
    proxy_->body->setInterpolationWorldTransform(pose);
    proxy_->body->activate(true);
    // Drops a target left by an earlier MovePosition; a pending rotation target stays.
    proxy_->hasTargetPosition = false;
    proxy_->placedOnBody = true;
    PhysicsWorld::Current().MarkChanged();
}

Quaternion Rigidbody::rotation() const {
    return proxy_ ? FromBullet(proxy_->body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::SetRotation(Quaternion rotation) {
    if (!proxy_) return transform().SetRotation(rotation);
    btTransform pose = proxy_->body->getWorldTransform();
    pose.setRotation(ToBullet(rotation));
    proxy_->body->setWorldTransform(pose);
    proxy_->body->setInterpolationWorldTransform(pose);
    proxy_->body->activate(true);
    proxy_->hasTargetRotation = false;
    proxy_->placedOnBody = true;
    PhysicsWorld::Current().MarkChanged();
}

// With a proxy this only records a target, so position() still returns the old place right
// afterwards; a later call replaces the target.
void Rigidbody::MovePosition(Vector3 position) {
    if (!proxy_) return transform().SetPosition(position);
    proxy_->hasTargetPosition = true;
    proxy_->targetPosition = position;
    proxy_->body->activate(true);
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!proxy_) return transform().SetRotation(rotation);
    proxy_->hasTargetRotation = true;
    proxy_->targetRotation = rotation;
    proxy_->body->activate(true);
}

// A body that Bullet has only marked as wanting to sleep still counts as awake.
bool Rigidbody::IsSleeping() const { return proxy_ && !proxy_->body->isActive(); }

// Forces add up over calls until Bullet clears them after stepping.
void Rigidbody::AddForce(Vector3 force) {
    if (!proxy_ || isKinematic_) return;
    proxy_->body->applyCentralForce(ToBullet(force));
    proxy_->body->activate(true);
}

// Changes velocity at once, by impulse over mass: 10 on a free 2 kg body adds 5.
void Rigidbody::AddImpulse(Vector3 impulse) {
    if (!proxy_ || isKinematic_) return;
    proxy_->body->applyCentralImpulse(ToBullet(impulse));
    proxy_->body->activate(true);
}

} // namespace ember
