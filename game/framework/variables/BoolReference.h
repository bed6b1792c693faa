// BoolReference: a flag field, either a constant typed in place or a shared BoolVariable (see SharedReference).
#pragma once

#include "game/framework/variables/BoolVariable.h"
#include "game/framework/variables/SharedReference.h"

class BoolReference : public SharedReference<BoolVariable> {
    EMBER_RECORD(BoolReference)
};
