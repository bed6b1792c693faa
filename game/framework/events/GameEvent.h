// GameEvent: an event data asset that code raises and listener components answer. Listeners are kept in the
// order they were enabled; a raise calls them from the last registered to the first, reading the list afresh
// at each position so that a response may unregister listeners while the raise is running.
#pragma once

#include "ember/core/Asset.h"
#include "ember/core/Ref.h"
#include "game/framework/events/GameEventReceiver.h"

#include <vector>

class GameEvent : public ember::Asset {
    EMBER_TYPE(GameEvent, ember::Asset)
public:
    void Raise();
    void RegisterListener(GameEventReceiver& listener);
    void UnregisterListener(GameEventReceiver& listener);
    const std::vector<ember::Ref<GameEventReceiver>>& Listeners() const { return listeners; }

private:
    std::vector<ember::Ref<GameEventReceiver>> listeners;
};
