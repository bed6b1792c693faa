/*
 * Describes a shared whole number and its optional change event, which IntegerReference::SetValue
 * raises after a write.
 */
#include "game/framework/IntegerVariable.h"

EMBER_DEFINE_TYPE(IntegerVariable)

void IntegerVariable::Describe(ember::TypeBuilder<IntegerVariable>& type) {
    EMBER_FIELD(type, Editor, Value, "the shared whole number's value at the start");
    EMBER_FIELD(type, Editor, OnChangeEvent, "raised whenever a reference writes the value (optional)");
}
