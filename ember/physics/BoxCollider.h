// BoxCollider: an oriented box of `size` around `center`, scaled with its object.
#pragma once

#include "ember/physics/Collider.h"

namespace ember {

class BoxCollider final : public Collider {
    EMBER_TYPE(BoxCollider, Collider)
public:
    Vector3 size() const { return size_; }
    void SetSize(Vector3 size);

    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;
    ColliderShape shape() const override;

private:
    Vector3 size_ = Vector3::one();
};

} // namespace ember
