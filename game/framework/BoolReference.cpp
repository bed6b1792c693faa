/*
 * Writes a new flag value through to the shared variable and announces it; with UseConstant set,
 * Value still returns the constant afterwards.
 */
#include "game/framework/BoolReference.h"

EMBER_DEFINE_TYPE(BoolReference)

void BoolReference::Describe(ember::TypeBuilder<BoolReference>& type) {
    type.Editor("UseConstant", &BoolReference::UseConstant)
        .Editor("ConstantValue", &BoolReference::ConstantValue)
        .Editor("Variable", &BoolReference::Variable);
}

void BoolReference::SetValue(bool value) {
    BoolVariable& variable = *Variable;
    variable.Value = value;
    // Raised after the store, so listeners read the new value.
    if (GameEvent* changed = variable.OnChangeEvent.Get()) changed->Raise();
}
