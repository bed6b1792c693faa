/*
 * Exposes the constant-or-variable whole number to the editor and carries out writes to the shared
 * variable.
 */
#include "game/framework/IntegerReference.h"

EMBER_DEFINE_TYPE(IntegerReference)

void IntegerReference::Describe(ember::TypeBuilder<IntegerReference>& type) {
    type.Editor("UseConstant", &IntegerReference::UseConstant)
        .Editor("ConstantValue", &IntegerReference::ConstantValue)
        .Editor("Variable", &IntegerReference::Variable);
}

void IntegerReference::SetValue(int value) {
    IntegerVariable& variable = *Variable;
    // Stored before the raise, so a response that reads the variable sees the new value.
    variable.Value = value;
    if (GameEvent* changed = variable.OnChangeEvent.Get()) changed->Raise();
}
