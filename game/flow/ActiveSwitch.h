// ActiveSwitch: lets response lists show or hide the object it sits on (a tutorial's hint, a prompt) at the
// moment an event asset names.
#pragma once

#include "ember/core/Behaviour.h"

class ActiveSwitch : public ember::Behaviour {
    EMBER_TYPE(ActiveSwitch, ember::Behaviour)
public:
    void SetActive(bool value);
};
