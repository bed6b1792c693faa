// GameEventListenerParam: answers a GameEventParam with a response that receives the raised scene object.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/core/ResponseListParam.h"

class GameEventParam;

class GameEventListenerParam : public ember::Behaviour {
    EMBER_TYPE(GameEventListenerParam, ember::Behaviour)
public:
    void OnEventRaised(ember::GameObject* param);
    // Code that answers the event adds its call-backs here, next to the wired calls.
    ember::ResponseListParam& response() { return Response; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ember::Ref<GameEventParam> Event;
    ember::ResponseListParam Response;
};
