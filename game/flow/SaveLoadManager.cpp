#include "game/flow/SaveLoadManager.h"

#include "ember/core/Debug.h"
#include "ember/prefs/Prefs.h"

#include <string>

namespace Orvane::Core {

int SaveLoadManager::GetLevel() {
    const int level = ember::Prefs::GetInt(LevelKey, 1);
    if (level >= 1) return level;
    ember::Debug::LogWarning("The saved level " + std::to_string(level) + " is below 1; playing level 1");
    return 1;
}

void SaveLoadManager::IncreaseLevel() { ember::Prefs::SetInt(LevelKey, GetLevel() + 1); }

} // namespace Orvane::Core
