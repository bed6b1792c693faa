// ColliderShape: a collider's geometry in its object's local space, before the object's scale. Two colliders
// with equal shapes collide the same; the physics world rebuilds a body's shape when this changes.
#pragma once

#include "ember/math/Vector3.h"

namespace ember {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center;
    Vector3 size;      // box
    float radius = 0;  // sphere, capsule
    float height = 0;  // capsule, caps included
    int direction = 1; // capsule axis: 0 x, 1 y, 2 z

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

} // namespace ember
