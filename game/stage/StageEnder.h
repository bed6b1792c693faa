// StageEnder: the end screens' next-level button: the next level after a win, the same one again after a loss.
#pragma once

#include "ember/core/Behaviour.h"

class StageEnder : public ember::Behaviour {
    EMBER_TYPE(StageEnder, ember::Behaviour)
public:
    void NextLevel();
};
