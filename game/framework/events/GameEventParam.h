// GameEventParam: a GameEvent that carries one scene object, handed unchanged to every listener's response.
// Same order rules as GameEvent.
#pragma once

#include "ember/core/Asset.h"
#include "ember/core/Ref.h"
#include "game/framework/events/GameEventParamReceiver.h"

#include <vector>

namespace ember {
class GameObject;
}

class GameEventParam : public ember::Asset {
    EMBER_TYPE(GameEventParam, ember::Asset)
public:
    void Raise(ember::GameObject* parameter);
    void RegisterListener(GameEventParamReceiver& listener);
    void UnregisterListener(GameEventParamReceiver& listener);
    const std::vector<ember::Ref<GameEventParamReceiver>>& Listeners() const { return listeners; }

private:
    std::vector<ember::Ref<GameEventParamReceiver>> listeners;
};
