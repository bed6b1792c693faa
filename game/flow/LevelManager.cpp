/*
 * Picks the level prefab for the saved level number and instantiates it when the manager starts.
 * Start calls CreateLevel, which takes the number from SaveLoadManager, turns it into a catalogue
 * position with LevelIndex, makes the content under levelHolder and then announces it through
 * EventManager. The rules in Describe hold the authored catalogue to what LevelIndex needs to find
 * an entry for levels from 1 up.
 */
#include "game/flow/LevelManager.h"

#include "ember/core/ContentRules.h"
#include "ember/core/Objects.h"
#include "ember/core/SceneManager.h"
#include "game/flow/SaveLoadManager.h"
#include "game/flow/StageControl.h"
#include "game/framework/events/EventManager.h"

#include <stdexcept>
#include <string>

EMBER_DEFINE_TYPE(Orvane::Core::LevelManager)

namespace Orvane::Core {

void LevelManager::Describe(ember::TypeBuilder<LevelManager>& type) {
    EMBER_FIELD(type, Editor, allLevels, "the level catalogue: the level prefabs in the order the game plays them")
        .Required();
    EMBER_FIELD(type, Editor, tutorialLevels,
                "how many levels at the catalogue's front are played once only; later levels loop over the rest");
    EMBER_FIELD(type, Editor, levelHolder, "the object a level's content is made under");
    EMBER_FIELD(type, Runtime, ActiveLevel);
    // A level without a stage controller has no phase that ends, so nothing to play and no end to wait for.
    ember::ContentRules::Require(type, "allLevels", "must hold at least one level",
                                 [](const LevelManager& levels) { return !levels.allLevels.empty(); });
    // An empty catalogue passes here because the rule above already reports it. The count stays
    // below the size so that LevelIndex has at least one entry to loop over.
    ember::ContentRules::Require(
        type, "tutorialLevels", "must be at least 0 and below the number of levels", [](const LevelManager& levels) {
            return levels.allLevels.empty() ||
                   (levels.tutorialLevels >= 0 && levels.tutorialLevels < static_cast<int>(levels.allLevels.size()));
        });
    ember::ContentRules::RequireEach(
        type, "allLevels", "", "must hold a StageManager, or it has nothing to play",
        [](const LevelManager& levels) -> const auto& { return levels.allLevels; },
        [](const ember::Ref<ember::GameObject>& level) {
            // An empty slot passes this rule; only a prefab that is set is searched for its stage
            // controller.
            return !level.Get() || level->GetComponentInChildren<StageControl>(true);
        });
}

int LevelManager::LevelIndex(int level, int count, int tutorials) {
    // Truncated remainders, as the catalogue's loop is defined; a zero divisor means no entry can serve.
    int index = -1;
    if (level <= count) {
        if (count > 0) index = (level - 1) % count;
    } else if (count - tutorials != 0) {
        // With 5 entries and 2 tutorials, level 6 gives 2 + 5 % 3 = 4, level 7 gives 2 and level 8
        // gives 3; positions 0 and 1 are not reached again.
        index = tutorials + (level - 1) % (count - tutorials);
    }
    // Catches the -1 left by a skipped division as well as levels below 1: with 5 entries, level 0
    // gives -1 % 5 = -1.
    if (index < 0 || index >= count)
        throw std::out_of_range("Index was outside the bounds of the array: no level content for level " +
                                std::to_string(level) + " among " + std::to_string(count) + " entries with " +
                                std::to_string(tutorials) + " tutorials");
    return index;
}

ember::Ref<ember::GameObject> LevelManager::CreateLevel() {
    const int index = LevelIndex(SaveLoadManager::GetLevel(), static_cast<int>(allLevels.size()), tutorialLevels);
    ember::GameObject& content = ember::Instantiate(*allLevels[index], levelHolder.Get());
    // Raised once the content exists, but before the caller has the returned object to store in
    // ActiveLevel.
    EventManager::CreateNextLevel();
    return content;
}

void LevelManager::RestartScene() { ember::SceneManager::LoadScene("Game"); }

void LevelManager::Start() { ActiveLevel = CreateLevel(); }

} // namespace Orvane::Core
