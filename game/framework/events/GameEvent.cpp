/*
 * Keeps the listeners of one event asset and passes each raise to them through the shared walk,
 * which copes with changes made by responses.
 */
#include "game/framework/events/GameEvent.h"

#include "game/framework/events/ListenerWalk.h"

#include <algorithm>

EMBER_DEFINE_TYPE(GameEvent)

void GameEvent::Describe(ember::TypeBuilder<GameEvent>& type) {
    EMBER_FIELD(type, Runtime, listeners);
    type.Method("Raise", &GameEvent::Raise);
}

void GameEvent::Raise() {
    ListenerWalk(listeners, [](const ember::Ref<GameEventReceiver>& listener) { listener->OnEventRaised(); });
}

void GameEvent::RegisterListener(GameEventReceiver& listener) {
    // A listener registered twice is held once, so one unregister is enough to remove it.
    if (std::find(listeners.begin(), listeners.end(), &listener) == listeners.end()) listeners.emplace_back(listener);
}

void GameEvent::UnregisterListener(GameEventReceiver& listener) {
    auto it = std::find(listeners.begin(), listeners.end(), &listener);
    if (it != listeners.end()) listeners.erase(it);
}
