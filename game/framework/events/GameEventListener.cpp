/*
 * Ties a component's enabled time to its place in the event's listener list. Enabling registers
 * it, a raise comes back through OnEventRaised and invokes the wired response, and disabling takes
 * it out again.
 */
#include "game/framework/events/GameEventListener.h"

#include "game/framework/events/GameEvent.h"

EMBER_DEFINE_TYPE(GameEventListener)

void GameEventListener::Describe(ember::TypeBuilder<GameEventListener>& type) {
    EMBER_FIELD(type, Editor, Event, "the event listened to while the component is enabled").Required();
    EMBER_FIELD(type, Editor, Response, "calls made each time the event is raised");
    type.Method("OnEventRaised", &GameEventListener::OnEventRaised);
}

void GameEventListener::OnEnable() { Event->RegisterListener(*this); }

void GameEventListener::OnDisable() { Event->UnregisterListener(*this); }

void GameEventListener::OnEventRaised() { Response.Invoke(); }
