/*
 * Answers geometry queries for an oriented box from its transform at the moment of the call, with
 * no physics step involved. Both bounds and ClosestPoint work from half sizes scaled by
 * AbsoluteScale around WorldCenter, while shape hands out the unscaled local geometry. A size
 * change goes through GeometryChanged so the physics scene follows.
 */
#include "ember/physics/BoxCollider.h"

#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"

#include <cmath>

namespace ember {

EMBER_DEFINE_TYPE(ember::BoxCollider)

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    EMBER_FIELD(type, Editor, size_, "metres the box spans along each local axis, times the object's scale");
}

void BoxCollider::SetSize(Vector3 size) {
    size_ = size;
    GeometryChanged();
}

Bounds BoxCollider::bounds() const {
    const Quaternion rotation = transform().rotation();
    const Vector3 half = Vector3::Scale(size_, AbsoluteScale()) * 0.5f;
    const Vector3 axes[3] = {rotation * Vector3::right(), rotation * Vector3::up(), rotation * Vector3::forward()};
    Vector3 extents;
    // Each world extent sums how far the three turned half axes reach along that world axis. Half
    // sizes of 1 turned 45 degrees about y give 0.707 + 0 + 0.707 = 1.414 along x.
    for (int i = 0; i < 3; ++i)
        extents[i] = std::fabs(axes[0][i]) * half.x + std::fabs(axes[1][i]) * half.y + std::fabs(axes[2][i]) * half.z;
    return Bounds(WorldCenter(), extents * 2.0f);
}

Vector3 BoxCollider::ClosestPoint(Vector3 position) const {
    const Quaternion rotation = transform().rotation();
    const Vector3 half = Vector3::Scale(size_, AbsoluteScale()) * 0.5f;
    const Vector3 center = WorldCenter();
    const Vector3 local = Quaternion::Inverse(rotation) * (position - center);
    bool inside = true;
    Vector3 clamped = local;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(local[i]) > half[i]) inside = false;
        clamped[i] = Mathf::Clamp(local[i], -half[i], half[i]);
    }
    // Inside, the answer is the point itself, not the point after a round trip through the box's frame.
    return inside ? position : center + rotation * clamped;
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center();
    s.size = size_;
    return s;
}

} // namespace ember
