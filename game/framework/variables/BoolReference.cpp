#include "game/framework/variables/BoolReference.h"

EMBER_DEFINE_TYPE(BoolReference)

void BoolReference::Describe(ember::TypeBuilder<BoolReference>& type) {
    type.Editor("UseConstant", &BoolReference::UseConstant,
                "whether reads take ConstantValue rather than the shared Variable")
        .Editor("ConstantValue", &BoolReference::ConstantValue, "the flag read while UseConstant is on")
        .Editor("Variable", &BoolReference::Variable,
                "the shared flag read while UseConstant is off, and every write goes to");
}

void BoolReference::SetValue(bool value) {
    BoolVariable& variable = *Variable;
    variable.Value = value;
    if (GameEvent* changed = variable.OnChangeEvent.Get()) changed->Raise();
}
