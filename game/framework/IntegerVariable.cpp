/*
 * Exposes the shared whole number and its optional change event to the editor.
 */
#include "game/framework/IntegerVariable.h"

EMBER_DEFINE_TYPE(IntegerVariable)

void IntegerVariable::Describe(ember::TypeBuilder<IntegerVariable>& type) {
    type.Editor("Value", &IntegerVariable::Value).Editor("OnChangeEvent", &IntegerVariable::OnChangeEvent);
}
