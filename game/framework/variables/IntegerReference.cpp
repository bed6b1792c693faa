#include "game/framework/variables/IntegerReference.h"

EMBER_DEFINE_TYPE(IntegerReference)

void IntegerReference::Describe(ember::TypeBuilder<IntegerReference>& type) {
    type.Editor("UseConstant", &IntegerReference::UseConstant,
                "whether reads take ConstantValue rather than the shared Variable")
        .Editor("ConstantValue", &IntegerReference::ConstantValue, "the whole number read while UseConstant is on")
        .Editor("Variable", &IntegerReference::Variable,
                "the shared whole number read while UseConstant is off, and every write goes to");
}

void IntegerReference::SetValue(int value) {
    IntegerVariable& variable = *Variable;
    variable.Value = value;
    if (GameEvent* changed = variable.OnChangeEvent.Get()) changed->Raise();
}
