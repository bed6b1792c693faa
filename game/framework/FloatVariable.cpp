/*
 * Describes a shared number and its optional change event, which FloatReference::SetValue raises
 * after a write.
 */
#include "game/framework/FloatVariable.h"

EMBER_DEFINE_TYPE(FloatVariable)

void FloatVariable::Describe(ember::TypeBuilder<FloatVariable>& type) {
    EMBER_FIELD(type, Editor, Value, "the shared number's value at the start");
    EMBER_FIELD(type, Editor, OnChangeEvent, "raised whenever a reference writes the value (optional)");
}
