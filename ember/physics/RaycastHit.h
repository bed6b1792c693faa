// RaycastHit: where a ray met a collider. Read it in the frame it was made; the collider may go later.
#pragma once

#include "ember/core/Ref.h"
#include "ember/math/Vector3.h"
#include "ember/physics/Collider.h"

namespace ember {

class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    // The collider's own object.
    GameObject* gameObject() const;
    // The body the collider belongs to, if any.
    Rigidbody* rigidbody() const;
    // The body's transform when the collider belongs to one, else the collider's.
    Transform* transform() const;
};

} // namespace ember
