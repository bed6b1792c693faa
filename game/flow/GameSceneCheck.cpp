// The scene "Game" is where every run starts. Drawn on its own it may be any scene (the showcases are), but one
// that holds no object at all has nothing to show or play, and a run on it would wait for ever. Every level and
// prefab plays inside it, so it must hold each manager their components find by type: without one, a level could
// not start or end, and every use would fail.
#include "ember/content/SceneChecks.h"
#include "ember/core/Component.h"
#include "ember/reflect/ComponentNeed.h"
#include "ember/reflect/TypeInfo.h"

#include <string>
#include <vector>

namespace {

bool Holds(const ember::SceneChecks::Scene& scene, const ember::TypeInfo& type) {
    for (const ember::SceneChecks::Placed& placed : scene.components)
        if (placed.component->GetType().IsA(type)) return true;
    return false;
}

void CheckGameScene(const ember::SceneChecks::Scene& scene, std::vector<std::string>& errors) {
    if (scene.file != "scenes/Game.json") return;
    if (scene.objects == 0) errors.push_back(scene.file + ": objects: the game's scene holds nothing to show or play");
    for (const ember::SceneChecks::Placed& placed : scene.components)
        for (const ember::TypeInfo* type = &placed.component->GetType(); type; type = type->Base())
            for (const ember::ComponentNeed& need : type->OwnObjectNeeds())
                if (need.place == ember::ComponentNeed::Place::Scene && !Holds(scene, need.type()))
                    errors.push_back(placed.where + ": needs the game's scene to hold a " + need.type().Name() +
                                     ", and it holds none");
}

[[maybe_unused]] const bool registered = (ember::SceneChecks::Add(CheckGameScene), true);

} // namespace
