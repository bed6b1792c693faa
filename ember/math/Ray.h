// Ray: an origin and a unit direction. The constructor normalises the direction and refuses a zero one, so
// distances along a ray are world distances.
#pragma once

#include "ember/math/Vector3.h"

namespace ember {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    // Throws std::invalid_argument when direction is (nearly) zero.
    Ray(Vector3 origin, Vector3 direction);

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace ember
