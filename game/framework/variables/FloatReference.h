// FloatReference: a float field, either a constant typed in place or a shared FloatVariable (see SharedReference).
#pragma once

#include "game/framework/variables/FloatVariable.h"
#include "game/framework/variables/SharedReference.h"

class FloatReference : public SharedReference<FloatVariable> {
    EMBER_RECORD(FloatReference)
};
