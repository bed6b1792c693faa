// GameEventListener: answers a GameEvent with its editor-wired response, registered exactly while enabled.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/core/ResponseList.h"

class GameEvent;

class GameEventListener : public ember::Behaviour {
    EMBER_TYPE(GameEventListener, ember::Behaviour)
public:
    void OnEventRaised();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ember::Ref<GameEvent> Event;
    ember::ResponseList Response;
};
