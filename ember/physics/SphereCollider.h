// SphereCollider: a ball of `radius` around `center`; a non-uniform scale takes its largest axis.
#pragma once

#include "ember/physics/Collider.h"

namespace ember {

class SphereCollider final : public Collider {
    EMBER_TYPE(SphereCollider, Collider)
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float worldRadius() const;

    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;
    ColliderShape shape() const override;

private:
    float radius_ = 0.5f;
};

} // namespace ember
