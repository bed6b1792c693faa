// The scene "Game" is where every run starts. Drawn on its own it may be any scene (the showcases are), but one
// that holds no object at all has nothing to show or play, and a run on it would wait for ever.
#include "ember/content/SceneChecks.h"

#include <string>
#include <vector>

namespace {

void CheckGameScene(const ember::SceneChecks::Scene& scene, std::vector<std::string>& errors) {
    if (scene.file != "scenes/Game.json") return;
    if (scene.objects == 0) errors.push_back(scene.file + ": objects: the game's scene holds nothing to show or play");
}

[[maybe_unused]] const bool registered = (ember::SceneChecks::Add(CheckGameScene), true);

} // namespace
