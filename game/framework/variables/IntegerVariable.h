// IntegerVariable: a shared whole number that several components read through IntegerReference; writes through a
// reference raise OnChangeEvent when one is set.
#pragma once

#include "ember/core/Asset.h"
#include "ember/core/Ref.h"
#include "game/framework/events/GameEvent.h"

class IntegerVariable : public ember::Asset {
    EMBER_TYPE(IntegerVariable, ember::Asset)
public:
    int Value{};
    ember::Ref<GameEvent> OnChangeEvent;
};
