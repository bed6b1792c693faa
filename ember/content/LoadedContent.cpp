/*
 * Looks up what content paths have loaded and turns positions inside a template into addresses and
 * back. The maps hold references rather than ownership, and a reference whose object is destroyed
 * reads as null, so a stale entry counts as not loaded. AddressOf and Find are a pair: the indices
 * taken under one root can be followed under another tree of the same shape.
 */
#include "ember/content/LoadedContent.h"

#include "ember/core/Component.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"

#include <algorithm>

namespace ember {

Object* LoadedContent::FindAsset(const std::string& path) const {
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : it->second.Get();
}

const LoadedContent::Template* LoadedContent::FindTemplate(const std::string& path) const {
    auto it = templates_.find(path);
    return it == templates_.end() || !it->second.root ? nullptr : &it->second;
}

const std::string* LoadedContent::PathOf(const Object& object) const {
    for (const auto& [path, asset] : assets_)
        if (asset.Get() == &object) return &path;
    for (const auto& [path, t] : templates_)
        if (t.root.Get() == &object) return &path;
    return nullptr;
}

// Only the entries go, and holder_ is kept, so templates loaded later join the same holder. PathOf
// no longer knows the objects loaded before.
void LoadedContent::Forget() {
    assets_.clear();
    templates_.clear();
}

void LoadedContent::RemoveTemplate(const std::string& path) {
    const auto it = templates_.find(path);
    if (it == templates_.end()) return;
    if (GameObject* root = it->second.root.Get()) World::Current().DestroyImmediate(*root);
    templates_.erase(it);
}

Transform& LoadedContent::TemplateHolder() {
    if (GameObject* holder = holder_.Get()) return holder->transform();
    // Every template sat under the lost holder, so the entries left over name destroyed roots.
    templates_.clear();
    GameObject& holder = World::Current().CreateGameObject("Prefabs");
    // Set before any template is placed below it, which keeps their components from running.
    holder.SetActive(false);
    holder_ = Ref<GameObject>(holder);
    return holder.transform();
}

LoadedContent::Address LoadedContent::AddressOf(const Object& object, const GameObject& root) {
    Address address;
    const GameObject* go = dynamic_cast<const GameObject*>(&object);
    if (auto* component = dynamic_cast<const Component*>(&object)) {
        go = &component->gameObject();
        const auto& list = go->components();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == component) address.component = static_cast<int>(i);
    }
    // Indices are gathered from the object upwards and then reversed: the second child of the
    // root's first child gives {0, 1}, the root itself an empty list. The object must lie under
    // the root, or the walk runs on to the top of its tree.
    for (; go && go != &root; go = go->Parent()) address.children.push_back(go->transform().GetSiblingIndex());
    std::reverse(address.children.begin(), address.children.end());
    return address;
}

Object* LoadedContent::Find(const GameObject& root, const Address& address) {
    const GameObject* go = &root;
    for (int index : address.children) {
        // A tree without this child gives null instead of a read past its children.
        if (index < 0 || index >= go->transform().childCount()) return nullptr;
        go = &go->transform().GetChild(index).gameObject();
    }
    if (address.component < 0) return const_cast<GameObject*>(go);
    const auto& list = go->components();
    return static_cast<size_t>(address.component) < list.size() ? list[address.component].get() : nullptr;
}

} // namespace ember
