/*
 * Models a capsule as an inner segment swept by a radius, both worked out in world space from the
 * current transform. WorldSegment and worldRadius do that work, and bounds and ClosestPoint are
 * built on them, so the two queries agree on the scaled shape. The setters report changes through
 * GeometryChanged, and shape returns the unscaled local values.
 */
#include "ember/physics/CapsuleCollider.h"

#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace ember {

EMBER_DEFINE_TYPE(ember::CapsuleCollider)

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    EMBER_FIELD(type, Editor, radius_,
                "metres from the capsule's axis to its skin, times the object's scale across it");
    EMBER_FIELD(type, Editor, height_,
                "metres end to end along its axis, caps included, times the object's scale along it");
    EMBER_FIELD(type, Editor, direction_, "the local axis the capsule lies along: 0 x, 1 y, 2 z");
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    if (axis < 0 || axis > 2)
        throw std::out_of_range("A capsule's direction must be 0 (x), 1 (y) or 2 (z), got " + std::to_string(axis));
    direction_ = axis;
    GeometryChanged();
}

float CapsuleCollider::worldRadius() const {
    const Vector3 s = AbsoluteScale();
    // Keeps the indices below in range even when direction_ was not set through SetDirection.
    const int axis = Mathf::Clamp(direction_, 0, 2);
    // The modulo picks the two axes across the capsule, and the larger scale wins so that the
    // section stays round. Along y, a radius of 0.5 under scale (2, 1, 3) becomes 1.5.
    return radius_ * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b) const {
    const int axis = Mathf::Clamp(direction_, 0, 2);
    const float r = worldRadius();
    // A height below the diameter is raised to it, which shrinks the segment to a point and leaves
    // a sphere. Unscaled, radius 0.5 and height 2 put the ends 0.5 from the center; height 0.6
    // puts both on it.
    const float halfHeight = std::max(height_ * 0.5f * AbsoluteScale()[axis], r);
    Vector3 localAxis;
    localAxis[axis] = 1.0f;
    const Vector3 along = transform().rotation() * localAxis * (halfHeight - r);
    const Vector3 center = WorldCenter();
    a = center - along;
    b = center + along;
}

Bounds CapsuleCollider::bounds() const {
    Vector3 a, b;
    WorldSegment(a, b);
    const float r = worldRadius();
    Bounds box;
    box.SetMinMax(Vector3::Min(a, b) - Vector3(r, r, r), Vector3::Max(a, b) + Vector3(r, r, r));
    return box;
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 position) const {
    Vector3 a, b;
    WorldSegment(a, b);
    const Vector3 ab = b - a;
    const float lengthSq = ab.sqrMagnitude();
    // A sphere-like capsule has a segment of no length, so t stays 0 rather than dividing by zero.
    const float t = lengthSq > 0.0f ? Mathf::Clamp01(Vector3::Dot(position - a, ab) / lengthSq) : 0.0f;
    const Vector3 onSegment = a + ab * t;
    const Vector3 offset = position - onSegment;
    const float distance = offset.magnitude();
    const float r = worldRadius();
    return distance <= r ? position : onSegment + offset * (r / distance);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center();
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

} // namespace ember
