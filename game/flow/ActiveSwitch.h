// ActiveSwitch: lets response lists show or hide the object it sits on (a tutorial's hint, a prompt) at the
// moment an event asset names, or flip it (a settings label that tells on from off).
#pragma once

#include "ember/core/Behaviour.h"

class ActiveSwitch : public ember::Behaviour {
    EMBER_TYPE(ActiveSwitch, ember::Behaviour)
public:
    void SetActive(bool value);
    void Toggle();
};
