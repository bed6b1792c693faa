/*
 * Finds the nearest collider on a segment by walking Bullet's broadphase trees and meeting boxes,
 * spheres and capsules in closed form, leaving other shapes to Bullet's own ray test. Distances
 * are fractions of from..to, 0 at the start and 1 at the end. One `best` fraction is handed down
 * through the whole search and shrinks with each hit, which cuts off boxes and shapes farther
 * away. The traversal stack is a member reused between calls, so one RayCaster must not run two
 * searches at once.
 */
#include "ember/physics/RayCaster.h"

#include "ember/core/GameObject.h"
#include "ember/physics/Collider.h"
#include "ember/physics/TreeRay.h"

#include <algorithm>
#include <cmath>

namespace ember {

namespace {

// Unknown means that no closed form exists here, which is not a miss: Meet then asks Bullet.
enum class Shape { Hit, Miss, Unknown };

// The first entry of from + t * delta into the sphere, for t in [0, best).
bool SphereEntry(const btVector3& from, const btVector3& delta, const btVector3& center, btScalar radius, btScalar best,
                 btScalar& t) {
    const btVector3 offset = from - center;
    const btScalar c = offset.length2() - radius * radius;
    // A start inside the sphere is no hit; boxes and capsules keep the same rule.
    if (c < 0) return false;
    const btScalar a = delta.length2();
    const btScalar b = offset.dot(delta);
    const btScalar discriminant = b * b - a * c;
    // With b > 0 the ray heads away from the centre; a negative discriminant means its line passes
    // the sphere by.
    if (b > 0 || discriminant < 0) return false;
    // The smaller root is the way in. From the origin along (10, 0, 0) to a unit sphere at x = 5:
    // a = 100, b = -50, c = 24, discriminant 100, t = (50 - 10) / 100 = 0.4, so x = 4. A zero
    // delta gives NaN, which fails the comparison below.
    t = (-b - std::sqrt(discriminant)) / a;
    return t < best;
}

Shape RaySphere(const btSphereShape& sphere, const btTransform& pose, const btVector3& from, const btVector3& delta,
                btScalar& best, btVector3& normal) {
    btScalar t;
    if (!SphereEntry(from, delta, pose.getOrigin(), sphere.getRadius(), best, t)) return Shape::Miss;
    best = t;
    normal = (from + delta * t - pose.getOrigin()).normalized();
    return Shape::Hit;
}

// A capsule is a cylinder's side and two end spheres: from outside, the first of their entries is the capsule's.
Shape RayCapsule(const btCapsuleShape& capsule, const btTransform& pose, const btVector3& from, const btVector3& delta,
                 btScalar& best, btVector3& normal) {
    const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis());
    const btVector3& center = pose.getOrigin();
    const btScalar half = capsule.getHalfHeight();
    const btScalar radius = capsule.getRadius();
    const btVector3 offset = from - center;
    const btScalar onAxis = offset.dot(axis);
    // The point of the capsule's inner segment closest to the start; a start nearer to it than the
    // radius is inside.
    const btVector3 nearest = center + axis * btClamped(onAxis, -half, half);
    if ((from - nearest).length2() < radius * radius) return Shape::Miss;

    // Worked on as a copy, so `best` and `normal` stay untouched on a miss.
    btScalar entry = best;
    btVector3 touched;
    // Taking out the part along the axis leaves a flat problem, a ray against a circle. If nothing
    // is left of delta, the ray runs parallel to the axis and only the ends can be met.
    const btVector3 sideOffset = offset - axis * onAxis;
    const btVector3 sideDelta = delta - axis * delta.dot(axis);
    const btScalar a = sideDelta.length2();
    if (a > 0) {
        const btScalar b = sideOffset.dot(sideDelta);
        const btScalar c = sideOffset.length2() - radius * radius;
        const btScalar discriminant = b * b - a * c;
        if (discriminant >= 0) {
            const btScalar t = (-b - std::sqrt(discriminant)) / a;
            // The side is endless in that flat view, so an entry beyond the straight part is
            // refused here and left to the end spheres.
            const btScalar along = onAxis + t * delta.dot(axis);
            if (t >= 0 && t < entry && along >= -half && along <= half) {
                entry = t;
                touched = sideOffset + sideDelta * t;
            }
        }
    }
    for (const btScalar end : {-half, half}) {
        const btVector3 cap = center + axis * end;
        btScalar t;
        if (SphereEntry(from, delta, cap, radius, entry, t)) {
            entry = t;
            touched = from + delta * t - cap;
        }
    }
    if (!(entry < best)) return Shape::Miss;
    best = entry;
    normal = touched.normalized();
    return Shape::Hit;
}

Shape RayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& delta,
               btScalar& best, btVector3& normal) {
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        return RayCaster::MeetBox(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), pose, from, delta,
                                  best, normal)
                   ? Shape::Hit
                   : Shape::Miss;
    case SPHERE_SHAPE_PROXYTYPE:
        return RaySphere(static_cast<const btSphereShape&>(shape), pose, from, delta, best, normal);
    case CAPSULE_SHAPE_PROXYTYPE:
        return RayCapsule(static_cast<const btCapsuleShape&>(shape), pose, from, delta, best, normal);
    case EMPTY_SHAPE_PROXYTYPE: return Shape::Miss;
    case COMPOUND_SHAPE_PROXYTYPE: {
        // A body's collider off its object's origin: one child, offset.
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        // `best` shrinks from child to child, so a later child overwrites the normal only if it is
        // nearer.
        Shape result = Shape::Miss;
        for (int i = 0; i < compound.getNumChildShapes(); ++i) {
            const Shape child =
                RayShape(*compound.getChildShape(i), pose * compound.getChildTransform(i), from, delta, best, normal);
            if (child == Shape::Unknown) return Shape::Unknown;
            if (child == Shape::Hit) result = Shape::Hit;
        }
        return result;
    }
    default: return Shape::Unknown;
    }
}

} // namespace

bool RayCaster::MeetBox(const btVector3& half, const btTransform& pose, const btVector3& from, const btVector3& delta,
                        btScalar& best, btVector3& normal) {
    const btMatrix3x3& basis = pose.getBasis();
    // Into the box's frame: the basis is a rotation, so its transpose undoes it.
    const btVector3 origin = (from - pose.getOrigin()) * basis;
    // Clips the segment against the three pairs of faces, keeping the latest entry and the
    // earliest exit. For half extents of 1 at the origin, from (-5, 0, 0) along (10, 0, 0), x
    // gives entry 0.4 and exit 0.6, so the hit is at x = -1 with normal (-1, 0, 0).
    const btVector3 along = delta * basis;
    btScalar enter = 0, leave = best;
    int face = -1;
    bool outside = false;
    for (int axis = 0; axis < 3; ++axis) {
        const btScalar o = origin[axis], d = along[axis], h = half[axis];
        outside |= (o < -h) | (o > h);
        // Parallel to these faces: there is nothing to divide by, and the ray either lies between
        // them all along or misses.
        if (d == 0) {
            if (o < -h || o > h) return false;
            continue;
        }
        const btScalar a = (-h - o) / d, b = (h - o) / d;
        const btScalar near = std::min(a, b);
        // The face entered last is the one really hit, as the ray is inside the other pairs by
        // then.
        face = near > enter ? axis : face;
        enter = std::max(enter, near);
        leave = std::min(leave, std::max(a, b));
        if (enter > leave) return false;
    }
    if (!outside || face < 0 || enter >= best) return false;
    best = enter;
    // The normal points against the ray along the entered axis.
    normal = basis.getColumn(face) * (along[face] > 0 ? btScalar(-1) : btScalar(1));
    return true;
}

// Deep enough for any tree this game builds; it grows if one is deeper.
RayCaster::RayCaster() { stack_.reserve(128); }

// Also used by RaycastAll's callback, so both kinds of query admit the same colliders. Layer 3 is
// bit 1 << 3 = 8, so a mask of 8 admits that layer alone.
bool RayCaster::Accepts(const btBroadphaseProxy* proxy, int layerMask, bool hitTriggers) {
    const ColliderProxy* p = ColliderProxy::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!p) return false;
    // The object's layer as it is now: a layer change counts for rays at once.
    if ((layerMask & (1 << p->collider->gameObject().layer())) == 0) return false;
    return hitTriggers || !p->isTrigger;
}

void RayCaster::Meet(const btCollisionObject& object, const btVector3& from, const btVector3& to, btScalar& best,
                     Hit& hit) {
    btVector3 normal;
    switch (RayShape(*object.getCollisionShape(), object.getWorldTransform(), from, to - from, best, normal)) {
    case Shape::Hit:
        hit.object = &object;
        hit.normal = normal;
        return;
    case Shape::Miss: return;
    case Shape::Unknown: {
        btTransform fromPose(btQuaternion::getIdentity(), from), toPose(btQuaternion::getIdentity(), to);
        btCollisionWorld::ClosestRayResultCallback single(from, to);
        // Starts Bullet's test at the best fraction so far, so only a nearer hit is reported.
        single.m_closestHitFraction = best;
        btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(&object),
                                        object.getCollisionShape(), object.getWorldTransform(), single);
        if (single.hasHit() && single.m_closestHitFraction < best) {
            best = single.m_closestHitFraction;
            hit.object = &object;
            hit.normal = single.m_hitNormalWorld.normalized();
        }
        return;
    }
    }
}

bool RayCaster::Nearest(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to, int layerMask,
                        bool hitTriggers, Hit& hit) {
    const TreeRay ray(from, to);
    btScalar best = 1;
    hit.object = nullptr;
    // Bullet keeps two trees, one for objects that moved lately and one for settled ones. `best`
    // carries over, so a hit in the first prunes the second.
    for (const btDbvt& tree : broadphase.m_sets) {
        btScalar enter;
        if (!tree.m_root || !ray.Meets(tree.m_root->volume, best, enter)) continue;
        stack_.clear();
        stack_.push_back({tree.m_root, enter});
        while (!stack_.empty()) {
            const Visit visit = stack_.back();
            stack_.pop_back();
            // The nearer child goes first, so that its hits cut off the farther one.
            if (visit.enter > best) continue;
            const btDbvtNode* node = visit.node;
            if (node->isinternal()) {
                Visit a{node->childs[0], 0}, b{node->childs[1], 0};
                const bool meetsA = ray.Meets(a.node->volume, best, a.enter);
                const bool meetsB = ray.Meets(b.node->volume, best, b.enter);
                if (meetsA && meetsB) {
                    // After the swap `a` is the farther child; it is pushed first, so `b` is
                    // popped and searched before it.
                    if (a.enter < b.enter) std::swap(a, b);
                    stack_.push_back(a);
                    stack_.push_back(b);
                } else if (meetsA) {
                    stack_.push_back(a);
                } else if (meetsB) {
                    stack_.push_back(b);
                }
                continue;
            }
            const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            if (!Accepts(proxy, layerMask, hitTriggers)) continue;
            Meet(*static_cast<const btCollisionObject*>(proxy->m_clientObject), from, to, best, hit);
        }
    }
    // Stays 1 when nothing was met; the null object is what tells a miss.
    hit.fraction = best;
    return hit.object != nullptr;
}

} // namespace ember
