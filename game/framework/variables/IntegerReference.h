// IntegerReference: a whole number field, either a constant typed in place or a shared IntegerVariable (see
// SharedReference).
#pragma once

#include "game/framework/variables/IntegerVariable.h"
#include "game/framework/variables/SharedReference.h"

class IntegerReference : public SharedReference<IntegerVariable> {
    EMBER_RECORD(IntegerReference)
};
