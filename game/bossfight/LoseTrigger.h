// LoseTrigger: the volume in front of the machine; the first enemy to enter it loses the level, once.
#pragma once

#include "ember/core/Behaviour.h"

class LoseTrigger : public ember::Behaviour {
    EMBER_TYPE(LoseTrigger, ember::Behaviour)
protected:
    void OnTriggerEnter(ember::Collider& other) override;

private:
    bool lose = false;
};
