// SaveLoadManager: the saved level number, 1-based, read afresh from the preference store every time.
// A session level (a preview from the command line, a level played again) stands in for the stored one without
// being stored: a win moves it on, and the store then keeps the furthest level won, so progress never goes back.
#pragma once

namespace Orvane::Core {

class SaveLoadManager {
public:
    static constexpr const char* LevelKey = "Level";
    // The session level when one is set, else the stored level (StoredLevel).
    static int GetLevel();
    // Stops at the largest int rather than wrapping round.
    static void IncreaseLevel();
    // The stored level alone, whatever the session plays.
    static int StoredLevel();
    // 0 goes back to the stored level.
    static void SetSessionLevel(int level) { sessionLevel_ = level; }
    static int GetSessionLevel() { return sessionLevel_; }

private:
    static inline int sessionLevel_ = 0;
};

} // namespace Orvane::Core
