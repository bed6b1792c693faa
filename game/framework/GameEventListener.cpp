/*
 * Joins a component to its event asset: enabling registers it, a raise then calls OnEventRaised,
 * which runs the wired response, and disabling takes it out again.
 */
#include "game/framework/GameEventListener.h"

#include "game/framework/GameEvent.h"

EMBER_DEFINE_TYPE(GameEventListener)

void GameEventListener::Describe(ember::TypeBuilder<GameEventListener>& type) {
    type.Editor("Event", &GameEventListener::Event)
        .Required()
        .Editor("Response", &GameEventListener::Response)
        .Method("OnEventRaised", &GameEventListener::OnEventRaised);
}

// Event is dereferenced without a check, relying on the field being marked Required.
void GameEventListener::OnEnable() { Event->RegisterListener(*this); }

void GameEventListener::OnDisable() { Event->UnregisterListener(*this); }

void GameEventListener::OnEventRaised() { Response.Invoke(); }
