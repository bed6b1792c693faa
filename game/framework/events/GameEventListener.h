// GameEventListener: answers a GameEvent with its editor-wired response, registered exactly while enabled.
#pragma once

#include "ember/core/Ref.h"
#include "ember/core/ResponseList.h"
#include "game/framework/events/GameEventReceiver.h"

class GameEvent;

class GameEventListener : public GameEventReceiver {
    EMBER_TYPE(GameEventListener, GameEventReceiver)
public:
    void OnEventRaised() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ember::Ref<GameEvent> Event;
    ember::ResponseList Response;
};
