// SharedVariable<T>: what BoolVariable, FloatVariable and IntegerVariable hold: a value that several components
// read through their references, and the event raised whenever a reference writes it (when one is set).
#pragma once

#include "ember/core/Asset.h"
#include "ember/core/Ref.h"
#include "ember/reflect/TypeBuilder.h"
#include "game/framework/events/GameEvent.h"

#include <string>

template <class T> class SharedVariable : public ember::Asset {
public:
    using ValueType = T;

    T Value{};
    ember::Ref<GameEvent> OnChangeEvent;

protected:
    // `noun` is what a designer reads the value as: "flag", "number", "whole number".
    template <class Named> static void DescribeFields(ember::TypeBuilder<Named>& type, const std::string& noun) {
        type.Editor("Value", static_cast<T Named::*>(&SharedVariable::Value),
                    "the shared " + noun + "'s value at the start")
            .Editor("OnChangeEvent", static_cast<ember::Ref<GameEvent> Named::*>(&SharedVariable::OnChangeEvent),
                    "raised whenever a reference writes the value (optional)");
    }
};
