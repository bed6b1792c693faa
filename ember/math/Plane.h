// Plane: the points p with Dot(normal, p) + distance == 0, normal of unit length. Distances to points are signed,
// positive on the side the normal points to.
#pragma once

#include "ember/math/Ray.h"
#include "ember/math/Vector3.h"

namespace ember {

struct Plane {
    Vector3 normal = Vector3::up();
    float distance = 0.0f;

    constexpr Plane() = default;
    // Both throw std::invalid_argument when the normal is (nearly) zero.
    Plane(Vector3 normal, Vector3 point);
    Plane(Vector3 normal, float distance);

    // True when the ray meets the plane ahead of its origin; `enter` is then the distance along the ray. A parallel
    // ray gives false with enter 0; a plane behind the origin gives false with a negative enter.
    bool Raycast(const Ray& ray, float& enter) const;
    constexpr float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    constexpr bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    constexpr Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }
};

} // namespace ember
