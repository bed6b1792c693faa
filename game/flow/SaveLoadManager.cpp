#include "game/flow/SaveLoadManager.h"

#include "ember/core/Debug.h"
#include "ember/prefs/Prefs.h"

#include <climits>
#include <string>

namespace Orvane::Core {

int SaveLoadManager::GetLevel() {
    if (!ember::Prefs::HasKey(LevelKey)) return 1;
    const int level = ember::Prefs::GetInt(LevelKey, 0);
    if (level >= 1) return level;
    // A stored value that is no int in range reads as either default.
    if (level == 0 && ember::Prefs::GetInt(LevelKey, 1) == 1)
        ember::Debug::LogWarning("The saved level is not a whole number from 1 to 2147483647; playing level 1");
    else
        ember::Debug::LogWarning("The saved level " + std::to_string(level) + " is below 1; playing level 1");
    return 1;
}

// The last level there can be is played again and again.
void SaveLoadManager::IncreaseLevel() {
    const int level = GetLevel();
    ember::Prefs::SetInt(LevelKey, level < INT_MAX ? level + 1 : level);
}

} // namespace Orvane::Core
