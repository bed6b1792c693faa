/*
 * Ties four moments of the level channel to response lists filled in content. Awake subscribes one
 * private handler for each moment, and each handler invokes its matching list. Nothing here
 * unsubscribes on disabling, so hiding the object does not by itself remove its handlers.
 */
#include "game/flow/LevelEventResponses.h"

#include "game/framework/events/EventManager.h"

EMBER_DEFINE_TYPE(LevelEventResponses)

void LevelEventResponses::Describe(ember::TypeBuilder<LevelEventResponses>& type) {
    EMBER_FIELD(type, Editor, onLevelStarted, "calls made when a level starts");
    EMBER_FIELD(type, Editor, onLevelSuccessed, "calls made when a level is won");
    EMBER_FIELD(type, Editor, onLevelFailed, "calls made when a level is lost");
    EMBER_FIELD(type, Editor, onNextLevelCreated, "calls made once the next level's content has been made");
}

// Subscribed for good, as early as can be: the handlers are dropped with this object, never before.
void LevelEventResponses::Awake() {
    using Orvane::Core::EventManager;
    EventManager::LevelStarted.Subscribe(this, &LevelEventResponses::LevelStarted);
    EventManager::LevelSuccessed.Subscribe(this, &LevelEventResponses::LevelSuccessed);
    EventManager::LevelFailed.Subscribe(this, &LevelEventResponses::LevelFailed);
    EventManager::NextLevelCreated.Subscribe(this, &LevelEventResponses::NextLevelCreated);
}
