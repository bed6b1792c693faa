#include "game/flow/LevelManager.h"

#include "ember/core/Objects.h"
#include "ember/core/SceneManager.h"
#include "ember/reflect/ContentRules.h"
#include "game/flow/SaveLoadManager.h"
#include "game/flow/StageControl.h"
#include "game/framework/events/EventManager.h"

#include <stdexcept>
#include <string>

EMBER_DEFINE_TYPE(Orvane::Core::LevelManager)

namespace Orvane::Core {

void LevelManager::Describe(ember::TypeBuilder<LevelManager>& type) {
    type.Editor("allLevels", &LevelManager::allLevels,
                "the level catalogue: the level prefabs in the order the game plays them")
        .Required()
        .Editor("tutorialLevels", &LevelManager::tutorialLevels,
                "how many levels at the catalogue's front are played once only; later levels loop over the rest")
        .Editor("levelHolder", &LevelManager::levelHolder, "the object a level's content is made under")
        .Runtime("ActiveLevel", &LevelManager::activeLevel);
    // A level without a stage controller has no phase that ends, so nothing to play and no end to wait for.
    ember::ContentRules::Add(
        type,
        "allLevels holds at least one level; every level holds a StageManager; tutorialLevels is at least 0 and "
        "below the number of levels",
        [](const LevelManager& levels, ember::RuleReport& report) {
            if (levels.allLevels.empty())
                report.Fail("allLevels", "must hold at least one level");
            else if (levels.tutorialLevels < 0 || levels.tutorialLevels >= static_cast<int>(levels.allLevels.size()))
                report.Fail("tutorialLevels", "must be at least 0 and below the number of levels");
            for (size_t i = 0; i < levels.allLevels.size(); ++i)
                if (const ember::GameObject* level = levels.allLevels[i].Get();
                    level && !level->GetComponentInChildren<StageControl>(true))
                    report.Fail("allLevels[" + std::to_string(i) + "]",
                                "\"" + level->name() + "\" holds no StageManager, so it has nothing to play");
        });
}

int LevelManager::LevelIndex(int level, int count, int tutorials) {
    // Truncated remainders, as the catalogue's loop is defined; a zero divisor means no entry can serve.
    int index = -1;
    if (level <= count) {
        if (count > 0) index = (level - 1) % count;
    } else if (count - tutorials != 0) {
        index = tutorials + (level - 1) % (count - tutorials);
    }
    if (index < 0 || index >= count)
        throw std::out_of_range("Index was outside the bounds of the array: no level content for level " +
                                std::to_string(level) + " among " + std::to_string(count) + " entries with " +
                                std::to_string(tutorials) + " tutorials");
    return index;
}

ember::Ref<ember::GameObject> LevelManager::CreateLevel() {
    const int index = LevelIndex(SaveLoadManager::GetLevel(), static_cast<int>(allLevels.size()), tutorialLevels);
    ember::GameObject& content = ember::Instantiate(*allLevels[index], levelHolder.Get());
    EventManager::CreateNextLevel();
    return content;
}

void LevelManager::RestartScene() { ember::SceneManager::LoadScene("Game"); }

void LevelManager::Start() { activeLevel = CreateLevel(); }

} // namespace Orvane::Core
