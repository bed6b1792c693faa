#include "game/framework/variables/FloatVariable.h"

EMBER_DEFINE_TYPE(FloatVariable)

void FloatVariable::Describe(ember::TypeBuilder<FloatVariable>& type) {
    type.Editor("Value", &FloatVariable::Value, "the shared number's value at the start")
        .Editor("OnChangeEvent", &FloatVariable::OnChangeEvent,
                "raised whenever a reference writes the value (optional)");
}
