/*
 * Clips a ray against the box one axis at a time, narrowing the stretch from enter to exit until
 * it is empty or the axes run out.
 */
#include "ember/math/Bounds.h"

#include "ember/math/Mathf.h"

#include <utility>

namespace ember {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    // Starting at 0 rejects a box behind the origin, whose exit is negative.
    float enter = 0.0f;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        const float origin = ray.origin[axis];
        const float direction = ray.direction[axis];
        if (direction == 0.0f) {
            // Parallel to this slab: either always inside it or never.
            if (origin < lo[axis] || origin > hi[axis]) return false;
            continue;
        }
        float near = (lo[axis] - origin) / direction;
        float far = (hi[axis] - origin) / direction;
        // A negative direction meets the high face first: box -1..1, origin 3, direction -1 gives
        // near 4 and far 2 before the swap.
        if (near > far) std::swap(near, far);
        enter = Mathf::Max(enter, near);
        exit = Mathf::Min(exit, far);
        if (enter > exit) return false;
    }
    distance = enter;
    return true;
}

} // namespace ember
