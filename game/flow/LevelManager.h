// LevelManager: the level catalogue. Holds the authored level contents in play order, picks the one for the
// saved level (looping over the non-tutorial entries after the last one) and instantiates it under the holder.
#pragma once

#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "ember/core/Transform.h"
#include "game/framework/helpers/Singleton.h"

#include <vector>

namespace Orvane::Core {

class LevelManager : public Singleton<LevelManager> {
    EMBER_TYPE(LevelManager, Singleton<LevelManager>)
public:
    // Index into a catalogue of n entries with t tutorials for saved level L; throws std::out_of_range when
    // it falls outside the catalogue.
    static int LevelIndex(int level, int count, int tutorials);

    // Instantiates the saved level's content under levelHolder, raises NextLevelCreated and returns the new
    // object; does not set ActiveLevel.
    ember::Ref<ember::GameObject> CreateLevel();
    ember::Ref<ember::GameObject> GetActiveLevel() const { return ActiveLevel; }
    void SetActiveLevel(ember::Ref<ember::GameObject> level) { ActiveLevel = level; }
    const std::vector<ember::Ref<ember::GameObject>>& AllLevels() const { return allLevels; }
    int TutorialLevels() const { return tutorialLevels; }
    ember::Transform* LevelHolder() const { return levelHolder.Get(); }

    static void RestartScene();

protected:
    void Start() override;

private:
    std::vector<ember::Ref<ember::GameObject>> allLevels;
    int tutorialLevels = 0;
    ember::Ref<ember::Transform> levelHolder;
    ember::Ref<ember::GameObject> ActiveLevel;
};

} // namespace Orvane::Core
