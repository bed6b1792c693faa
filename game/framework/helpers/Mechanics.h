// Mechanics: finds the component of type T under the finger or in line with a scene object, with one ray of
// 100 units from the main camera. Nearest queries look no further than the nearest hit (a hit with another
// tag means nothing); the all-hits queries keep the physics order. Triggers count as the global physics
// setting says. With no main camera the query fails with a null-reference error.
#pragma once

#include "ember/core/GameObject.h"
#include "ember/math/Ray.h"
#include "ember/physics/Collider.h"
#include "ember/physics/LayerMask.h"
#include "ember/physics/Physics.h"

#include <optional>
#include <string>
#include <vector>

class Mechanics {
public:
    Mechanics() = delete;
    static constexpr float kRayLength = 100.0f;

    template <class T> static T* GetObjectWithTouchRay() {
        return Nearest<T>(TouchRay(), ember::Physics::DefaultRaycastLayers, nullptr);
    }
    template <class T> static T* GetObjectWithTouchRay(const std::string& tag) {
        return Nearest<T>(TouchRay(), ember::Physics::DefaultRaycastLayers, &tag);
    }
    template <class T> static T* GetObjectWithTouchRay(const std::string& tag, ember::LayerMask layer) {
        return Nearest<T>(TouchRay(), layer, &tag);
    }

    template <class T> static T* GetObjectWithTargetedRay(const ember::GameObject& target) {
        return Nearest<T>(TargetedRay(target), ember::Physics::DefaultRaycastLayers, nullptr);
    }
    template <class T> static T* GetObjectWithTargetedRay(const std::string& tag, const ember::GameObject& target) {
        return Nearest<T>(TargetedRay(target), ember::Physics::DefaultRaycastLayers, &tag);
    }
    template <class T>
    static T* GetObjectWithTargetedRay(const std::string& tag, const ember::GameObject& target,
                                       ember::LayerMask layer) {
        return Nearest<T>(TargetedRay(target), layer, &tag);
    }

    template <class T> static std::vector<T*> GetObjectsWithTouchRay() {
        return All<T>(ember::Physics::DefaultRaycastLayers, nullptr);
    }
    template <class T> static std::vector<T*> GetObjectsWithTouchRay(const std::string& tag) {
        return All<T>(ember::Physics::DefaultRaycastLayers, &tag);
    }
    template <class T> static std::vector<T*> GetObjectsWithTouchRay(const std::string& tag, ember::LayerMask layer) {
        return All<T>(layer, &tag);
    }

private:
    // The main camera's ray through the pointer.
    static ember::Ray TouchRay();
    // From the main camera's position towards the target's; none when the target stands at the camera.
    static std::optional<ember::Ray> TargetedRay(const ember::GameObject& target);
    // The nearest hit's collider when it passes the tag; null otherwise.
    static ember::Collider* NearestCollider(const ember::Ray& ray, int layerMask, const std::string* tag);
    static std::vector<ember::Collider*> AllColliders(int layerMask, const std::string* tag);

    template <class T> static T* Nearest(const std::optional<ember::Ray>& ray, int layerMask, const std::string* tag) {
        ember::Collider* collider = ray ? NearestCollider(*ray, layerMask, tag) : nullptr;
        return collider ? collider->gameObject().GetComponent<T>() : nullptr;
    }
    template <class T> static std::vector<T*> All(int layerMask, const std::string* tag) {
        std::vector<T*> found;
        for (ember::Collider* collider : AllColliders(layerMask, tag))
            if (T* component = collider->gameObject().GetComponent<T>()) found.push_back(component);
        return found;
    }
};
