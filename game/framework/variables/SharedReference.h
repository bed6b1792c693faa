// SharedReference<V>: what BoolReference, FloatReference and IntegerReference hold: a field that is either a
// constant typed in place or a shared variable V. Reads follow UseConstant; writes always go to the variable (and
// raise its change event, even for an unchanged value).
#pragma once

#include "ember/core/Ref.h"
#include "ember/reflect/TypeBuilder.h"
#include "game/framework/events/GameEvent.h"

#include <optional>
#include <string>

template <class V> class SharedReference {
public:
    using ValueType = typename V::ValueType;

    // Throws NullReferenceError when the value comes from a missing variable.
    ValueType Value() const { return UseConstant ? ConstantValue : Variable->Value; }

    void SetValue(ValueType value) {
        V& variable = *Variable;
        variable.Value = value;
        if (GameEvent* changed = variable.OnChangeEvent.Get()) changed->Raise();
    }

    // The value as authored, for content rules: none when it comes from a variable that is not set.
    std::optional<ValueType> AuthoredValue() const {
        if (UseConstant) return ConstantValue;
        if (const V* variable = Variable.Get()) return variable->Value;
        return std::nullopt;
    }

    bool UseConstant = false;
    ValueType ConstantValue{};
    ember::Ref<V> Variable;

protected:
    // `noun` is what a designer reads the value as: "flag", "number", "whole number".
    template <class Named> static void DescribeFields(ember::TypeBuilder<Named>& type, const std::string& noun) {
        type.Editor("UseConstant", static_cast<bool Named::*>(&SharedReference::UseConstant),
                    "whether reads take ConstantValue rather than the shared Variable")
            .Editor("ConstantValue", static_cast<ValueType Named::*>(&SharedReference::ConstantValue),
                    "the " + noun + " read while UseConstant is on")
            .Editor("Variable", static_cast<ember::Ref<V> Named::*>(&SharedReference::Variable),
                    "the shared " + noun + " read while UseConstant is off, and every write goes to");
    }
};
