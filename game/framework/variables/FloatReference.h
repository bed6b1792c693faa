// FloatReference: a float field that is either a constant typed in place or a shared FloatVariable. Reads follow
// UseConstant; writes always go to the variable (and raise its change event, even for an unchanged value).
#pragma once

#include "ember/core/Ref.h"
#include "game/framework/variables/FloatVariable.h"

#include <optional>

class FloatReference {
    EMBER_RECORD(FloatReference)
public:
    // Throws NullReferenceError when the value comes from a missing variable.
    float Value() const { return UseConstant ? ConstantValue : Variable->Value; }
    void SetValue(float value);
    // The value as authored, for content rules: none when it comes from a variable that is not set.
    std::optional<float> AuthoredValue() const;

    bool UseConstant = false;
    float ConstantValue{};
    ember::Ref<FloatVariable> Variable;
};
