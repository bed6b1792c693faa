// LevelEventResponses: the level channel's moments for content to answer: each runs its response list, so a
// prefab can show or hide its parts when a level starts, is won or lost, or the next level's content is made.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/ResponseList.h"

class LevelEventResponses : public ember::Behaviour {
    EMBER_TYPE(LevelEventResponses, ember::Behaviour)
protected:
    void Awake() override;

private:
    void LevelStarted() { onLevelStarted.Invoke(); }
    void LevelSuccessed() { onLevelSuccessed.Invoke(); }
    void LevelFailed() { onLevelFailed.Invoke(); }
    void NextLevelCreated() { onNextLevelCreated.Invoke(); }

    ember::ResponseList onLevelStarted;
    ember::ResponseList onLevelSuccessed;
    ember::ResponseList onLevelFailed;
    ember::ResponseList onNextLevelCreated;
};
