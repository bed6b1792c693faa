// The engine's object functions, acting on the current world: cloning, destroying and searching the scene.
#pragma once

#include "ember/core/World.h"

namespace ember {

inline GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr) {
    return World::Current().Instantiate(original, parent);
}

inline GameObject& Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
    GameObject& copy = World::Current().Instantiate(original, parent);
    copy.transform().SetPositionAndRotation(position, rotation);
    return copy;
}

// Clones the component's whole object and returns the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T& Instantiate(const T& original, Transform* parent = nullptr) {
    const GameObject& source = original.gameObject();
    GameObject& copy = World::Current().Instantiate(source, parent);
    const auto& from = source.components();
    const auto& to = copy.components();
    for (size_t i = 0; i < from.size(); ++i)
        if (from[i].get() == &original) return static_cast<T&>(*to[i]);
    return *copy.GetComponent<T>();
}

// Takes effect after this frame's LateUpdate; every Ref to the object is null afterwards.
inline void Destroy(Object& object) { World::Current().Destroy(object); }
inline void DestroyImmediate(Object& object) { World::Current().DestroyImmediate(object); }

// First component of type T (or derived) on an active object, in creation order; null when there is none.
template <class T> T* FindObjectOfType() { return World::Current().FindObjectOfType<T>(); }
template <class T> std::vector<T*> FindObjectsOfType() { return World::Current().FindObjectsOfType<T>(); }

} // namespace ember
