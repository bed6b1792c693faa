// Rigidbody: puts its object under the physics step. A dynamic body falls, collides and is pushed; a
// kinematic one goes exactly where MovePosition/MoveRotation send it, at the next step, and pushes others.
// Position and rotation read and write the body itself; the transform follows after the next step.
// Its collider (the first on the object) is its shape; colliders on children ride along with it.
// Angular velocity is in radians per second about world axes.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/math/Quaternion.h"
#include "ember/math/Vector3.h"
#include "ember/physics/RigidbodyConstraints.h"

namespace ember {

struct BodyProxy;

class Rigidbody final : public Behaviour {
    EMBER_TYPE(Rigidbody, Behaviour)
public:
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Throws std::invalid_argument for a mass that is not above 0.
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);

    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);

    // Where the body goes at the next physics step (kinematic: swept, so it pushes and triggers on the way).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void AddForce(Vector3 force);
    void AddImpulse(Vector3 impulse);

    // A pushed body sleeps after two seconds at rest, a kinematic one after a step in which it was sent nowhere.
    // A move, a speed or a force given to it wakes it, and so does a body that runs into it or a collider that
    // it rests on moving or going away.
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void SettingsChanged();

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    BodyProxy* proxy_ = nullptr;
};

} // namespace ember
