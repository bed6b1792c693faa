// EventManager: the static channel of a level's five moments: started, won, lost, left for the next level, and
// next level content created. None carries an argument: the raising operations take the saved level number
// from their callers but do not pass it on. The lists live for the whole process.
#pragma once

#include "ember/core/Behaviour.h"
#include "game/framework/events/LevelEvent.h"

namespace Orvane::Core {

class EventManager : public ember::Behaviour {
    EMBER_TYPE(EventManager, ember::Behaviour)
public:
    using OnLevelStart = LevelEvent::Handler;
    using OnLevelSuccess = LevelEvent::Handler;
    using OnLevelFail = LevelEvent::Handler;
    using OnLevelRestart = LevelEvent::Handler;
    using OnNextLevelCreated = LevelEvent::Handler;

    static inline LevelEvent LevelStarted;
    static inline LevelEvent LevelSuccessed;
    static inline LevelEvent LevelFailed;
    static inline LevelEvent EnteredNextLevel;
    static inline LevelEvent NextLevelCreated;

    static void StartLevel(int level) { LevelStarted.Raise(); }
    static void SuccessLevel(int level) { LevelSuccessed.Raise(); }
    static void FailLevel(int level) { LevelFailed.Raise(); }
    static void NextLevel(int level) { EnteredNextLevel.Raise(); }
    static void CreateNextLevel() { NextLevelCreated.Raise(); }
};

} // namespace Orvane::Core
