#include "game/flow/SaveLoadManager.h"

#include "ember/core/Debug.h"
#include "ember/prefs/Prefs.h"

#include <string>

namespace Orvane::Core {

int SaveLoadManager::GetLevel() { return sessionLevel_ > 0 ? sessionLevel_ : StoredLevel(); }

int SaveLoadManager::StoredLevel() {
    const int level = ember::Prefs::GetInt(LevelKey, 1);
    if (level >= 1) return level;
    ember::Debug::LogWarning("The saved level " + std::to_string(level) + " is below 1; playing level 1");
    return 1;
}

void SaveLoadManager::IncreaseLevel() {
    if (sessionLevel_ <= 0) {
        ember::Prefs::SetInt(LevelKey, GetLevel() + 1);
        return;
    }
    ++sessionLevel_;
    if (sessionLevel_ > StoredLevel()) ember::Prefs::SetInt(LevelKey, sessionLevel_);
}

} // namespace Orvane::Core
