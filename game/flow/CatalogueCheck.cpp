// Every level file must be in the level catalogue: one left out is never played, and asking for its number plays
// another level under its label.
#include "ember/content/SceneChecks.h"
#include "game/flow/LevelsInScene.h"

#include <string>
#include <vector>

namespace {

void CheckCatalogue(const ember::SceneChecks::Scene& scene, std::vector<std::string>& warnings) {
    const LevelsInScene levels(scene);
    if (!levels.catalogue()) return;
    for (const LevelsInScene::Level& level : levels.levels())
        if (!level.catalogued)
            warnings.push_back(level.path + ".json: the level catalogue does not list it (" + levels.catalogueWhere() +
                               ": allLevels), so the game never plays it; add {\"asset\": \"" + level.path +
                               "\"} there");
}

[[maybe_unused]] const bool registered = (ember::SceneChecks::AddWarning(CheckCatalogue), true);

} // namespace
