#include "game/flow/SaveLoadManager.h"

#include "ember/core/ProcessState.h"
#include "ember/prefs/Prefs.h"

#include <climits>
#include <string>

namespace Orvane::Core {

namespace {
const bool registered =
    ember::ProcessState::Register({"session level", [] { SaveLoadManager::SetSessionLevel(0); },
                                   [] { return std::to_string(SaveLoadManager::GetSessionLevel()); }});
} // namespace

int SaveLoadManager::GetLevel() { return sessionLevel_ > 0 ? sessionLevel_ : StoredLevel(); }

int SaveLoadManager::StoredLevel() {
    if (!ember::Prefs::HasKey(LevelKey)) return 1;
    const int level = ember::Prefs::GetInt(LevelKey, 0);
    if (level >= 1) return level;
    // A stored value that is no int in range reads as either default.
    if (level == 0 && ember::Prefs::GetInt(LevelKey, 1) == 1)
        ember::Prefs::WarnBadValue(LevelKey,
                                   "The saved level is not a whole number from 1 to 2147483647; playing level 1");
    else
        ember::Prefs::WarnBadValue(LevelKey,
                                   "The saved level " + std::to_string(level) + " is below 1; playing level 1");
    return 1;
}

// The last level there can be is played again and again.
void SaveLoadManager::IncreaseLevel() {
    if (sessionLevel_ <= 0) {
        const int level = GetLevel();
        ember::Prefs::SetInt(LevelKey, level < INT_MAX ? level + 1 : level);
        return;
    }
    if (sessionLevel_ < INT_MAX) ++sessionLevel_;
    // Progress never goes back for a level played again.
    if (sessionLevel_ > StoredLevel()) ember::Prefs::SetInt(LevelKey, sessionLevel_);
}

} // namespace Orvane::Core
