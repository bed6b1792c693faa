// GameEventParamReceiver: what a GameEventParam calls when it is raised, with the scene object it carries. The
// event knows its listeners by this side alone.
#pragma once

#include "ember/core/Behaviour.h"

namespace ember {
class GameObject;
}

class GameEventParamReceiver : public ember::Behaviour {
    EMBER_TYPE(GameEventParamReceiver, ember::Behaviour)
public:
    virtual void OnEventRaised(ember::GameObject* param) = 0;
};
