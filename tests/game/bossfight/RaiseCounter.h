// RaiseCounter: counts the raises of the event its object's listener answers.
#pragma once

#include "ember/core/Behaviour.h"

class RaiseCounter : public ember::Behaviour {
    EMBER_TYPE(RaiseCounter, ember::Behaviour)
public:
    void Count() { ++count; }
    int count = 0;
};
