// BodyProxy: a Rigidbody's Bullet body and what the physics world remembers about it between steps
// (engine-internal).
#pragma once

#include "ember/physics/ColliderProxy.h"

namespace ember {

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    btEmptyShape emptyShape;
    std::unique_ptr<btCompoundShape> offsetShape; // when the primary collider sits off the object's origin
    ColliderProxy* primary = nullptr;
    // The transform's pose as last read or written: a different one means the game moved the object.
    Vector3 transformPosition;
    Quaternion transformRotation;
    uint64_t transformStamp = 0;
    bool placedOnBody = false; // position or rotation set on the body since the last step
    bool teleported = false;   // moved to where its transform was put since the last step
    bool hasTargetPosition = false;
    bool hasTargetRotation = false;
    Vector3 targetPosition;
    Quaternion targetRotation;
};

} // namespace ember
