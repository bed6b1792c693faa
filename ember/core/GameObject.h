// GameObject: a named scene object with a tag, a layer, an active switch and an ordered list of components, its
// Transform always first. Objects live in the current World, in creation order.
#pragma once

#include "ember/core/Object.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace ember {

class Component;
class Transform;

class GameObject final : public Object {
    EMBER_TYPE(GameObject, Object)
public:
    // Creates an active object at the scene root of the current world.
    static GameObject& Create(std::string name = "GameObject");
    ~GameObject() override;

    Transform& transform() const { return *transform_; }
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    template <class T> T& AddComponent() { return static_cast<T&>(Attach(std::make_unique<T>())); }
    // For content: creates a component of a registered type by its description.
    Component& AddComponent(const TypeInfo& type);

    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = As<T>(c.get())) out.push_back(t);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    std::vector<GameObject*> Children() const;
    GameObject* Parent() const;
    bool IsDestroyPending() const { return destroyPending_; }

private:
    friend class World;
    friend class Transform;
    GameObject();
    // A type that declares its own reflection is told by a walk up its registered bases, far cheaper than
    // dynamic_cast, which compares type names; any other type is cast.
    template <class T, class C> static T* As(C* component) {
        if constexpr (std::is_same_v<decltype(&T::GetType), const TypeInfo& (T::*)() const>)
            return component->GetType().IsA(T::StaticType()) ? static_cast<T*>(component) : nullptr;
        else
            return dynamic_cast<T*>(component);
    }
    Component& Attach(std::unique_ptr<Component> component);
    // The children's objects, for the searches below without a list built per call.
    size_t ChildObjectCount() const;
    GameObject& ChildObject(size_t index) const;
    template <class T> void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool destroying_ = false;   // its OnDisable/OnDestroy are running: a second destroy has nothing to add
    bool constructing_ = false; // made in the running construction, which delivers to all its components
    size_t slot_ = 0;           // place in the world's object list
};

} // namespace ember

namespace ember {

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (size_t i = 0; i < ChildObjectCount(); ++i)
        if (T* found = ChildObject(i).GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    AppendComponentsInChildren(found, includeInactive);
    return found;
}

template <class T> void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (size_t i = 0; i < ChildObjectCount(); ++i) ChildObject(i).AppendComponentsInChildren(out, includeInactive);
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->Parent())
        if (T* found = go->GetComponent<T>()) return found;
    return nullptr;
}

} // namespace ember
