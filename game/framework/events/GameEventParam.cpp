/*
 * Keeps the listeners of an event that carries a scene object and hands that object to each of
 * them through the shared walk.
 */
#include "game/framework/events/GameEventParam.h"

#include "ember/core/GameObject.h"
#include "game/framework/events/ListenerWalk.h"

#include <algorithm>

EMBER_DEFINE_TYPE(GameEventParam)

void GameEventParam::Describe(ember::TypeBuilder<GameEventParam>& type) {
    EMBER_FIELD(type, Runtime, listeners);
    type.Method("Raise", &GameEventParam::Raise);
}

void GameEventParam::Raise(ember::GameObject* parameter) {
    // The pointer is captured by value and not looked into here, so a null object reaches the
    // listeners as null.
    ListenerWalk(listeners, [parameter](const ember::Ref<GameEventParamReceiver>& listener) {
        listener->OnEventRaised(parameter);
    });
}

void GameEventParam::RegisterListener(GameEventParamReceiver& listener) {
    // Keeps each listener at most once, whatever number of times it registers.
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) listeners.emplace_back(listener);
}

void GameEventParam::UnregisterListener(GameEventParamReceiver& listener) {
    auto it = std::find(listeners.begin(), listeners.end(), &listener);
    if (it != listeners.end()) listeners.erase(it);
}
