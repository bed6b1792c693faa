/*
 * Constructs rays, relying on normalized() to turn a too short direction into zero.
 */
#include "ember/math/Ray.h"

#include <stdexcept>

namespace ember {

Ray::Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {
    if (this->direction == Vector3::zero()) throw std::invalid_argument("Ray direction is zero");
}

} // namespace ember
