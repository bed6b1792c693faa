// BoolVariable: a shared flag that several components read through BoolReference; writes through a
// reference raise OnChangeEvent when one is set.
#pragma once

#include "ember/core/Asset.h"
#include "ember/core/Ref.h"
#include "game/framework/events/GameEvent.h"

class BoolVariable : public ember::Asset {
    EMBER_TYPE(BoolVariable, ember::Asset)
public:
    bool Value{};
    ember::Ref<GameEvent> OnChangeEvent;
};
