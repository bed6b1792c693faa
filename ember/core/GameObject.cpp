/*
 * Implements the parts of a scene object that reach into its Transform or the World. The
 * transforms hold the tree, so child and parent queries follow their links and map each one back
 * to its object. Activation changes and new components update the object's own state first and are
 * then passed to the current World.
 */
#include "ember/core/GameObject.h"

#include "ember/core/ApplicationError.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"

namespace ember {

EMBER_DEFINE_TYPE(GameObject)

void GameObject::Describe(TypeBuilder<GameObject>& type) {
    EMBER_FIELD(type, Editor, tag_, "what the game's code looks the object up by, one of the project's tags");
    EMBER_FIELD(type, Editor, layer_, "what ray casts, particles and collisions meet, one of the project's layers");
    EMBER_FIELD(type, Editor, active_, "whether the object and what lies below it are in play from the start");
}

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string name) { return World::Current().CreateGameObject(std::move(name)); }

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> children;
    children.reserve(ChildObjectCount());
    for (Transform* child : transform_->children()) children.push_back(&child->gameObject());
    return children;
}

size_t GameObject::ChildObjectCount() const { return transform_->children().size(); }

// The index is not checked here: keep it below ChildObjectCount(), and read the count again if
// children may have changed.
GameObject& GameObject::ChildObject(size_t index) const { return transform_->children()[index]->gameObject(); }

GameObject* GameObject::Parent() const {
    Transform* parent = transform_->parent();
    return parent ? &parent->gameObject() : nullptr;
}

void GameObject::SetActive(bool active) {
    // Setting the value it already has stops here, so the World does no refresh.
    if (active_ == active) return;
    active_ = active;
    World::Current().RefreshActivation(*this);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("A layer must be between 0 and 31, got " + std::to_string(layer));
    layer_ = layer;
}

Component& GameObject::AddComponent(const TypeInfo& type) {
    // This test must come before the static_cast below, which checks nothing itself.
    if (!type.IsA(Component::StaticType()) || !type.CanCreate())
        throw ApplicationError(type.Name() + " is not a component that can be added");
    std::unique_ptr<Component> component(static_cast<Component*>(type.Create()));
    return Attach(std::move(component));
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    component->gameObject_ = this;
    component->SetName(name());
    // Taken before the move empties the pointer. It stays valid when components_ grows, because
    // the component itself lives on the heap.
    Component& ref = *component;
    components_.push_back(std::move(component));
    World::Current().OnComponentAttached(ref);
    return ref;
}

} // namespace ember
