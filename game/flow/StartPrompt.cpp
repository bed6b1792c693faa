/*
 * Shows and hides the start control's object in answer to the level events, with both handlers
 * also callable from content.
 */
#include "game/flow/StartPrompt.h"

#include "ember/core/GameObject.h"
#include "game/framework/events/EventManager.h"

EMBER_DEFINE_TYPE(StartPrompt)

void StartPrompt::Describe(ember::TypeBuilder<StartPrompt>& type) {
    type.Method("Show", &StartPrompt::Show).Method("Hide", &StartPrompt::Hide);
}

// Subscribed for good: the handlers are dropped with this object, never before.
void StartPrompt::Awake() {
    Orvane::Core::EventManager::LevelStarted.Subscribe(this, &StartPrompt::Hide);
    Orvane::Core::EventManager::NextLevelCreated.Subscribe(this, &StartPrompt::Show);
}

void StartPrompt::Show() { gameObject().SetActive(true); }

// Deactivates the object that carries this component; the subscriptions made in Awake outlast
// that, which lets Show bring it back.
void StartPrompt::Hide() { gameObject().SetActive(false); }
