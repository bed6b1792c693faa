// Component: a piece of behaviour or data attached to a GameObject. Reaches its object, its transform and its
// sibling, child and parent components.
#pragma once

#include "ember/core/Object.h"

#include <string>
#include <vector>

namespace ember {

class GameObject;
class Transform;

class Component : public Object {
    EMBER_TYPE(Component, Object)
public:
    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Lets the frame loop pick behaviours out of an object without a dynamic_cast per component.
    bool isBehaviour() const { return isBehaviour_; }

protected:
    bool isBehaviour_ = false;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

} // namespace ember

#include "ember/core/GameObject.h"

namespace ember {

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

} // namespace ember
