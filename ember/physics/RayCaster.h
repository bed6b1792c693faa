// RayCaster: nearest-hit rays walked down the broadphase's own trees, each tree box cut off beyond the nearest hit
// so far, with boxes, spheres and capsules met in closed form (engine-internal; names Bullet). Other shapes go
// through Bullet's narrow test. A ray meets a shape only from outside, as Bullet's does.
#pragma once

#include "ember/physics/ColliderProxy.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <vector>

namespace ember {

class RayCaster {
public:
    struct Hit {
        const btCollisionObject* object = nullptr;
        btScalar fraction = 1; // along from..to
        btVector3 normal{0, 0, 0};
    };

    RayCaster();

    // Whether a ray with this mask may meet the object behind a broadphase proxy.
    static bool Accepts(const btBroadphaseProxy* proxy, int layerMask, bool hitTriggers);

    // Meets one object's shape with the ray from..to if nearer than best (a fraction along it); best and hit follow.
    static void Meet(const btCollisionObject& object, const btVector3& from, const btVector3& to, btScalar& best,
                     Hit& hit);

    // Meets a box of these half extents, placed at pose, with the ray from + t * delta for t in [0, best).
    static bool MeetBox(const btVector3& half, const btTransform& pose, const btVector3& from, const btVector3& delta,
                        btScalar& best, btVector3& normal);

    bool Nearest(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to, int layerMask,
                 bool hitTriggers, Hit& hit);

private:
    struct Visit {
        const btDbvtNode* node;
        btScalar enter; // where the ray comes into its box
    };
    std::vector<Visit> stack_;
};

} // namespace ember
