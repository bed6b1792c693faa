// CapsuleCollider: a capsule of `radius` and full `height` (caps included) along one local axis (`direction`
// 0 x, 1 y, 2 z). The height never drops below the diameter.
#pragma once

#include "ember/physics/Collider.h"

namespace ember {

class CapsuleCollider final : public Collider {
    EMBER_TYPE(CapsuleCollider, Collider)
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    // Throws std::out_of_range for an axis other than 0, 1 or 2.
    void SetDirection(int axis);

    float worldRadius() const;
    // The ends of the capsule's inner segment in world space.
    void WorldSegment(Vector3& a, Vector3& b) const;

    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace ember
