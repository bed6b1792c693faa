// ColliderProxy: a collider's presence in the Bullet scene (engine-internal; the only headers that name
// Bullet are this one and BodyProxy.h). A static or riding collider owns its collision object; the primary
// collider of a body is that body's shape and owns only the shape.
#pragma once

#include "ember/math/Quaternion.h"
#include "ember/math/Vector3.h"
#include "ember/physics/ColliderShape.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

namespace ember {

class Collider;
class Rigidbody;
struct BodyProxy;

struct ColliderProxy {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body it belongs to; null when static
    BodyProxy* body = nullptr;
    bool primary = false;
    // What the Bullet objects were built from, to notice changes.
    ColliderShape shape;
    Vector3 scale;
    int layer = 0;
    bool isTrigger = false;
    Vector3 position;
    Quaternion rotation;
    uint64_t transformStamp = 0; // the transform's placement stamp when last read
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;

    static ColliderProxy* Of(const btCollisionObject* object) {
        return static_cast<ColliderProxy*>(object->getUserPointer());
    }
};

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

} // namespace ember
