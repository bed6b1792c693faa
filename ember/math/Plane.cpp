/*
 * Builds planes around a unit normal and intersects them with rays, the normal being checked once
 * on construction.
 */
#include "ember/math/Plane.h"

#include "ember/math/Mathf.h"

#include <stdexcept>

namespace ember {

namespace {

Vector3 UnitNormal(Vector3 normal) {
    const Vector3 unit = normal.normalized();
    if (unit == Vector3::zero()) throw std::invalid_argument("Plane normal is zero");
    return unit;
}

} // namespace

// normal is declared before distance, so it is already unit length when distance is computed.
Plane::Plane(Vector3 normal, Vector3 point)
    : normal(UnitNormal(normal)), distance(-Vector3::Dot(this->normal, point)) {}

Plane::Plane(Vector3 normal, float distance) : normal(UnitNormal(normal)), distance(distance) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // Straight down from height 2 onto y = 0: -2 / -1 = 2.
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
}

} // namespace ember
