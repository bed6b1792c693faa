#include "game/framework/FloatReference.h"

EMBER_DEFINE_TYPE(FloatReference)

void FloatReference::Describe(ember::TypeBuilder<FloatReference>& type) {
    type.Editor("UseConstant", &FloatReference::UseConstant)
        .Editor("ConstantValue", &FloatReference::ConstantValue)
        .Editor("Variable", &FloatReference::Variable);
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
