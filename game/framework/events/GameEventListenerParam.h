// GameEventListenerParam: answers a GameEventParam with a response that receives the raised scene object.
#pragma once

#include "ember/core/Ref.h"
#include "ember/core/ResponseListParam.h"
#include "game/framework/events/GameEventParamReceiver.h"

class GameEventParam;

class GameEventListenerParam : public GameEventParamReceiver {
    EMBER_TYPE(GameEventListenerParam, GameEventParamReceiver)
public:
    void OnEventRaised(ember::GameObject* param) override;
    // Code that answers the event adds its call-backs here, next to the wired calls.
    ember::ResponseListParam& response() { return Response; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ember::Ref<GameEventParam> Event;
    ember::ResponseListParam Response;
};
