/*
 * Describes a shared flag and its optional change event, which BoolReference::SetValue raises
 * after a write.
 */
#include "game/framework/BoolVariable.h"

EMBER_DEFINE_TYPE(BoolVariable)

void BoolVariable::Describe(ember::TypeBuilder<BoolVariable>& type) {
    EMBER_FIELD(type, Editor, Value, "the shared flag's value at the start");
    EMBER_FIELD(type, Editor, OnChangeEvent, "raised whenever a reference writes the value (optional)");
}
