/*
 * Joins a component to an event asset that carries a scene object: registered from OnEnable to
 * OnDisable, it hands each raised object on to its response.
 */
#include "game/framework/GameEventListenerParam.h"

#include "ember/core/GameObject.h"
#include "game/framework/GameEventParam.h"

EMBER_DEFINE_TYPE(GameEventListenerParam)

void GameEventListenerParam::Describe(ember::TypeBuilder<GameEventListenerParam>& type) {
    type.Editor("Event", &GameEventListenerParam::Event)
        .Required()
        .Editor("Response", &GameEventListenerParam::Response)
        .Method("OnEventRaised", &GameEventListenerParam::OnEventRaised);
}

void GameEventListenerParam::OnEnable() { Event->RegisterListener(*this); }

void GameEventListenerParam::OnDisable() { Event->UnregisterListener(*this); }

// The pointer is passed on unchecked, so a raise with null reaches the response as null.
void GameEventListenerParam::OnEventRaised(ember::GameObject* param) { Response.Invoke(param); }
