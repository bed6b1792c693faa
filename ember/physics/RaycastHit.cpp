/*
 * Follows the hit's collider reference to its owners; when the reference comes back null, so does
 * the answer, so callers test it.
 */
#include "ember/physics/RaycastHit.h"

#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/physics/Rigidbody.h"

namespace ember {

GameObject* RaycastHit::gameObject() const {
    const Collider* c = collider.Get();
    return c ? &c->gameObject() : nullptr;
}

Rigidbody* RaycastHit::rigidbody() const {
    const Collider* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    // Asked first, so a hit on a child's collider gives the body's transform.
    if (const Rigidbody* body = rigidbody()) return &body->transform();
    const Collider* c = collider.Get();
    return c ? &c->transform() : nullptr;
}

} // namespace ember
