// Collider: a solid or trigger volume that ray casts, particles and other colliders meet. It moves with its
// transform; on an object under a Rigidbody it belongs to that body. Geometry queries (bounds, ClosestPoint)
// are exact and need no physics step.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/math/Bounds.h"
#include "ember/physics/ColliderShape.h"

namespace ember {

class Rigidbody;
struct ColliderProxy;

class Collider : public Behaviour {
    EMBER_TYPE(Collider, Behaviour)
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);

    // The world-space box around the collider.
    virtual Bounds bounds() const = 0;
    // The point itself when inside or on the collider, else the nearest point of its surface.
    virtual Vector3 ClosestPoint(Vector3 position) const = 0;
    virtual ColliderShape shape() const = 0;

    // The enabled body on this object or its nearest ancestor with one; null for a static collider.
    Rigidbody* attachedRigidbody() const;

    Vector3 WorldCenter() const;
    // The object's scale without mirroring: a collider never turns inside out.
    Vector3 AbsoluteScale() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Subclasses call this when their geometry changes so the physics scene follows.
    void GeometryChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vector3 center_;
    ColliderProxy* proxy_ = nullptr;
};

} // namespace ember
