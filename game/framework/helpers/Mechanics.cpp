/*
 * Builds the rays and filters the hits for the header's templates, which then turn colliders into
 * components. Both ray builders start from the main camera, so they throw before any cast when
 * there is none.
 */
#include "game/framework/helpers/Mechanics.h"

#include "ember/camera/Camera.h"
#include "ember/core/NullReferenceError.h"
#include "ember/core/Transform.h"
#include "ember/input/Input.h"

namespace {

ember::Camera& MainCamera() {
    ember::Camera* camera = ember::Camera::main();
    if (!camera)
        throw ember::NullReferenceError("Object reference not set: there is no main camera to cast a ray from");
    return *camera;
}

} // namespace

ember::Ray Mechanics::TouchRay() {
    const ember::Vector3 pointer = ember::Input::mousePosition();
    return MainCamera().ScreenPointToRay(ember::Vector2(pointer.x, pointer.y));
}

// A target at the camera gives no direction to cast along; the empty result makes Nearest return
// null without a cast.
std::optional<ember::Ray> Mechanics::TargetedRay(const ember::GameObject& target) {
    const ember::Vector3 origin = MainCamera().transform().position();
    const ember::Vector3 toTarget = target.transform().position() - origin;
    if (toTarget.normalized() == ember::Vector3::zero()) return std::nullopt;
    return ember::Ray(origin, toTarget);
}

// A null tag pointer accepts any collider, while a pointer to an empty string is still compared.
ember::Collider* Mechanics::NearestCollider(const ember::Ray& ray, int layerMask, const std::string* tag) {
    ember::RaycastHit hit;
    if (!ember::Physics::Raycast(ray, hit, kRayLength, layerMask)) return nullptr;
    ember::Collider* collider = hit.collider.Get();
    if (!collider || (tag && !collider->CompareTag(*tag))) return nullptr;
    return collider;
}

// Entries are per collider, so an object hit through two colliders yields its component twice in
// All.
std::vector<ember::Collider*> Mechanics::AllColliders(int layerMask, const std::string* tag) {
    std::vector<ember::Collider*> colliders;
    for (const ember::RaycastHit& hit : ember::Physics::RaycastAll(TouchRay(), kRayLength, layerMask)) {
        ember::Collider* collider = hit.collider.Get();
        if (collider && (!tag || collider->CompareTag(*tag))) colliders.push_back(collider);
    }
    return colliders;
}
