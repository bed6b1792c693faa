#include "game/framework/variables/IntegerVariable.h"

EMBER_DEFINE_TYPE(IntegerVariable)

void IntegerVariable::Describe(ember::TypeBuilder<IntegerVariable>& type) {
    type.Editor("Value", &IntegerVariable::Value, "the shared whole number's value at the start")
        .Editor("OnChangeEvent", &IntegerVariable::OnChangeEvent,
                "raised whenever a reference writes the value (optional)");
}
