/*
 * Keeps references to a fixed set of named objects, so a caller checks Stale, calls Rebuild if
 * needed, then asks Active or All. One list per name sits at the same position as the name.
 */
#include "game/autoplay/SceneIndex.h"

#include "ember/core/ObjectTable.h"
#include "ember/core/World.h"

#include <algorithm>
#include <stdexcept>
#include <string>

// The names are views, so their text must outlive the index. The lists are sized from names_,
// which must therefore stay declared first.
SceneIndex::SceneIndex(std::vector<std::string_view> names) : names_(std::move(names)), objects_(names_.size()) {}

bool SceneIndex::Stale() const { return seen_ != ember::ObjectTable::changes(); }

void SceneIndex::Rebuild(const std::function<void(ember::GameObject&)>& each) {
    for (auto& list : objects_) list.clear();
    ember::World::Current().ForEachObject([&](ember::GameObject& go) {
        const auto it = std::find(names_.begin(), names_.end(), go.name());
        if (it != names_.end()) objects_[static_cast<size_t>(it - names_.begin())].emplace_back(go);
        each(go);
    });
    // Noted after the walk, so changes made by the callback do not count as new.
    seen_ = ember::ObjectTable::changes();
}

const std::vector<ember::Ref<ember::GameObject>>& SceneIndex::All(std::string_view name) const {
    const auto it = std::find(names_.begin(), names_.end(), name);
    if (it == names_.end()) throw std::invalid_argument("the scene index does not look for " + std::string(name));
    return objects_[static_cast<size_t>(it - names_.begin())];
}

ember::GameObject* SceneIndex::Active(std::string_view name) const {
    const auto& all = All(name);
    // Searched backwards, so the latest made active object wins.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (ember::GameObject* go = it->Get(); go && go->activeInHierarchy()) return go;
    return nullptr;
}
