// TreeRay: a ray set up for slab tests against axis-aligned boxes, as a tree walk or a grid's cell runs many of them
// (engine-internal; names Bullet). Box planes map to t as plane * inverse - start.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>

namespace ember {

struct TreeRay {
    btScalar ix, iy, iz;
    btScalar sx, sy, sz;

    TreeRay(const btVector3& from, const btVector3& to) {
        const btVector3 delta = to - from;
        const auto inverse = [](btScalar d) { return d == 0 ? BT_LARGE_FLOAT : 1 / d; };
        ix = inverse(delta.x());
        iy = inverse(delta.y());
        iz = inverse(delta.z());
        sx = from.x() * ix;
        sy = from.y() * iy;
        sz = from.z() * iz;
    }

    // Whether the ray meets the box for t in [0, best]; enter is where it comes in. Unrolled and branch-free: it runs
    // for every box on the way.
    bool Meets(const btDbvtVolume& box, btScalar best, btScalar& enter) const {
        const btVector3& lo = box.Mins();
        const btVector3& hi = box.Maxs();
        const btScalar ax = lo.x() * ix - sx, bx = hi.x() * ix - sx;
        const btScalar ay = lo.y() * iy - sy, by = hi.y() * iy - sy;
        const btScalar az = lo.z() * iz - sz, bz = hi.z() * iz - sz;
        enter = std::max(std::max(std::min(ax, bx), std::min(ay, by)), std::max(std::min(az, bz), btScalar(0)));
        const btScalar leave =
            std::min(std::min(std::max(ax, bx), std::max(ay, by)), std::min(std::max(az, bz), best));
        return enter <= leave;
    }
};

} // namespace ember
