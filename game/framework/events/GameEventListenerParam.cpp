/*
 * Registers the component with its event while enabled and hands the raised scene object on to the
 * response. Event must be set before the component is enabled, as both enabling and disabling go
 * through it.
 */
#include "game/framework/events/GameEventListenerParam.h"

#include "ember/core/GameObject.h"
#include "game/framework/events/GameEventParam.h"

EMBER_DEFINE_TYPE(GameEventListenerParam)

void GameEventListenerParam::Describe(ember::TypeBuilder<GameEventListenerParam>& type) {
    EMBER_FIELD(type, Editor, Event, "the event with an object listened to while the component is enabled").Required();
    EMBER_FIELD(type, Editor, Response, "calls made with the event's object each time it is raised");
    type.Method("OnEventRaised", &GameEventListenerParam::OnEventRaised);
}

void GameEventListenerParam::OnEnable() { Event->RegisterListener(*this); }

void GameEventListenerParam::OnDisable() { Event->UnregisterListener(*this); }

void GameEventListenerParam::OnEventRaised(ember::GameObject* param) { Response.Invoke(param); }
