// IntegerReference: a whole-number field that is either a constant typed in place or a shared IntegerVariable. Reads
// follow UseConstant; writes always go to the variable (and raise its change event, even for an unchanged value).
#pragma once

#include "ember/core/Ref.h"
#include "game/framework/variables/IntegerVariable.h"

class IntegerReference {
    EMBER_RECORD(IntegerReference)
public:
    // Throws NullReferenceError when the value comes from a missing variable.
    int Value() const { return UseConstant ? ConstantValue : Variable->Value; }
    void SetValue(int value);

    bool UseConstant = false;
    int ConstantValue{};
    ember::Ref<IntegerVariable> Variable;
};
