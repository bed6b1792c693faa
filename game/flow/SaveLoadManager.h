// SaveLoadManager: the saved level number, 1-based, read afresh from the preference store every time.
#pragma once

namespace Orvane::Core {

class SaveLoadManager {
public:
    static constexpr const char* LevelKey = "Level";
    // The stored level, 1 when absent. A stored level below 1 or not an int at all (a damaged or hand-edited
    // store) reads as 1, with a warning, so the game can always start.
    static int GetLevel();
    // Stops at the largest int rather than wrapping round.
    static void IncreaseLevel();
};

} // namespace Orvane::Core
