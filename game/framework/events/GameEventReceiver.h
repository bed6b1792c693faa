// GameEventReceiver: what a GameEvent calls when it is raised. The event knows its listeners by this side alone,
// so it needs nothing of the component that answers it.
#pragma once

#include "ember/core/Behaviour.h"

class GameEventReceiver : public ember::Behaviour {
    EMBER_TYPE(GameEventReceiver, ember::Behaviour)
public:
    virtual void OnEventRaised() = 0;
};
