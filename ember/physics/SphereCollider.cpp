/*
 * Turns the local radius and the object's scale into a world-space ball for the bounds and
 * nearest-point queries, while shape() hands on the unscaled radius.
 */
#include "ember/physics/SphereCollider.h"

#include <algorithm>

namespace ember {

EMBER_DEFINE_TYPE(ember::SphereCollider)

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    EMBER_FIELD(type, Editor, radius_, "metres, times the object's largest scale");
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

// Radius 0.5 under absolute scale (1, 3, 2) gives 1.5.
float SphereCollider::worldRadius() const {
    const Vector3 s = AbsoluteScale();
    return radius_ * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::bounds() const {
    const float r = worldRadius();
    return Bounds(WorldCenter(), Vector3(r, r, r) * 2.0f);
}

Vector3 SphereCollider::ClosestPoint(Vector3 position) const {
    const Vector3 center = WorldCenter();
    const Vector3 offset = position - center;
    const float distance = offset.magnitude();
    const float r = worldRadius();
    // Outside points are pulled along their offset onto the surface: at distance 3 from a ball of
    // radius 1 a third remains.
    return distance <= r ? position : center + offset * (r / distance);
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center();
    s.radius = radius_;
    return s;
}

} // namespace ember
