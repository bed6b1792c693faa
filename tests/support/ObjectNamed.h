// Test access to a scene object by its name: the first one in creation order, so a prefab's template comes before
// its placed copies.
#pragma once

#include "ember/core/GameObject.h"
#include "ember/core/World.h"

#include <stdexcept>
#include <string>

namespace testing_support {

inline ember::GameObject& ObjectNamed(const ember::World& world, const std::string& name) {
    ember::GameObject* found = nullptr;
    world.ForEachObject([&](ember::GameObject& go) {
        if (!found && go.name() == name) found = &go;
    });
    if (!found) throw std::invalid_argument("no object " + name);
    return *found;
}

// The last one of that name: a prefab's placed copy rather than its template.
inline ember::GameObject& LastObjectNamed(const ember::World& world, const std::string& name) {
    ember::GameObject* found = nullptr;
    world.ForEachObject([&](ember::GameObject& go) {
        if (go.name() == name) found = &go;
    });
    if (!found) throw std::invalid_argument("no object " + name);
    return *found;
}

// The last showing one of that name (active in the hierarchy): the placed copy, not a template or a screen put away;
// null when none is showing.
inline ember::GameObject* ShownObject(const ember::World& world, const std::string& name) {
    ember::GameObject* found = nullptr;
    world.ForEachObject([&](ember::GameObject& go) {
        if (go.name() == name && go.activeInHierarchy()) found = &go;
    });
    return found;
}

inline ember::GameObject& ShownObjectNamed(const ember::World& world, const std::string& name) {
    if (ember::GameObject* found = ShownObject(world, name)) return *found;
    throw std::invalid_argument("no active object " + name);
}

// Whether any object of that name is showing.
inline bool Shown(const ember::World& world, const std::string& name) { return ShownObject(world, name) != nullptr; }

} // namespace testing_support
