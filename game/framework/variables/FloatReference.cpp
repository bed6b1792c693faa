#include "game/framework/variables/FloatReference.h"

EMBER_DEFINE_TYPE(FloatReference)

void FloatReference::Describe(ember::TypeBuilder<FloatReference>& type) {
    type.Editor("UseConstant", &FloatReference::UseConstant,
                "whether reads take ConstantValue rather than the shared Variable")
        .Editor("ConstantValue", &FloatReference::ConstantValue, "the number read while UseConstant is on")
        .Editor("Variable", &FloatReference::Variable,
                "the shared number read while UseConstant is off, and every write goes to");
}

std::optional<float> FloatReference::AuthoredValue() const {
    if (UseConstant) return ConstantValue;
    if (const FloatVariable* variable = Variable.Get()) return variable->Value;
    return std::nullopt;
}

void FloatReference::SetValue(float value) {
    FloatVariable& variable = *Variable;
    variable.Value = value;
    if (GameEvent* changed = variable.OnChangeEvent.Get()) changed->Raise();
}
