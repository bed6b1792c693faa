// SceneIndex: the objects the built-in player looks out for, found once and looked up again only after objects
// have been made or deleted anywhere: by name, active or not, so that what is on screen each frame is read off a
// few objects instead of a walk over the whole scene.
#pragma once

#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class SceneIndex {
public:
    explicit SceneIndex(std::vector<std::string_view> names);

    // Whether objects came or went since the last Rebuild.
    bool Stale() const;
    // Finds the named objects again, and shows every scene object to `each` in creation order.
    void Rebuild(const std::function<void(ember::GameObject&)>& each);
    // The last object of that name, in creation order, that is active in the hierarchy; the name must be one
    // the index was made with.
    ember::GameObject* Active(std::string_view name) const;
    // Every object of that name, in creation order, active or not.
    const std::vector<ember::Ref<ember::GameObject>>& All(std::string_view name) const;

private:
    std::vector<std::string_view> names_;
    std::vector<std::vector<ember::Ref<ember::GameObject>>> objects_;
    uint64_t seen_ = ~uint64_t{0};
};
