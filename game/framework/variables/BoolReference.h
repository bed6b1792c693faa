// BoolReference: a flag field that is either a constant typed in place or a shared BoolVariable. Reads follow
// UseConstant; writes always go to the variable (and raise its change event, even for an unchanged value).
#pragma once

#include "ember/core/Ref.h"
#include "game/framework/variables/BoolVariable.h"

class BoolReference {
    EMBER_RECORD(BoolReference)
public:
    // Throws NullReferenceError when the value comes from a missing variable.
    bool Value() const { return UseConstant ? ConstantValue : Variable->Value; }
    void SetValue(bool value);

    bool UseConstant = false;
    bool ConstantValue{};
    ember::Ref<BoolVariable> Variable;
};
