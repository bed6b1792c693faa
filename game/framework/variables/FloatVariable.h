// FloatVariable: a shared float value that several components read through FloatReference; writes through a
// reference raise OnChangeEvent when one is set.
#pragma once

#include "ember/core/Asset.h"
#include "ember/core/Ref.h"
#include "game/framework/events/GameEvent.h"

class FloatVariable : public ember::Asset {
    EMBER_TYPE(FloatVariable, ember::Asset)
public:
    float Value{};
    ember::Ref<GameEvent> OnChangeEvent;
};
