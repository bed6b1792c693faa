#include "game/framework/variables/BoolVariable.h"

EMBER_DEFINE_TYPE(BoolVariable)

void BoolVariable::Describe(ember::TypeBuilder<BoolVariable>& type) {
    type.Editor("Value", &BoolVariable::Value, "the shared flag's value at the start")
        .Editor("OnChangeEvent", &BoolVariable::OnChangeEvent,
                "raised whenever a reference writes the value (optional)");
}
