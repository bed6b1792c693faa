/*
 * Ties a collider's lifetime and geometry to the current PhysicsWorld: enabling attaches it,
 * disabling detaches it, and edits in between mark the world as changed. The world-space helpers
 * here supply the center and scale that the concrete shapes build on.
 */
#include "ember/physics/Collider.h"

#include "ember/core/World.h"
#include "ember/physics/PhysicsWorld.h"
#include "ember/physics/Rigidbody.h"

#include <cmath>

namespace ember {

EMBER_DEFINE_TYPE(ember::Collider)

void Collider::Describe(TypeBuilder<Collider>& type) {
    EMBER_FIELD(type, Editor, isTrigger_, "whether it only reports what enters it rather than blocking it");
    EMBER_FIELD(type, Editor, center_, "metres from the object to the shape's middle, in its local axes");
}

void Collider::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    GeometryChanged();
}

void Collider::SetCenter(Vector3 center) {
    center_ = center;
    GeometryChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    return body && body->isActiveAndEnabled() ? body : nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Current().Attach(*this); }

void Collider::OnDisable() { PhysicsWorld::Current().Detach(*this); }

void Collider::GeometryChanged() {
    // Without a proxy there is no presence in the physics scene to bring up to date.
    if (proxy_) PhysicsWorld::Current().MarkChanged();
}

Vector3 Collider::WorldCenter() const { return transform().TransformPoint(center_); }

Vector3 Collider::AbsoluteScale() const {
    const Vector3 s = transform().lossyScale();
    // A mirrored scale of (-2, 1, 1) reads as (2, 1, 1), which keeps half sizes and radii from
    // flipping sign.
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

} // namespace ember
