/*
 * Exposes the flag and its optional change event to content; assigning Value directly raises
 * nothing.
 */
#include "game/framework/BoolVariable.h"

EMBER_DEFINE_TYPE(BoolVariable)

void BoolVariable::Describe(ember::TypeBuilder<BoolVariable>& type) {
    type.Editor("Value", &BoolVariable::Value).Editor("OnChangeEvent", &BoolVariable::OnChangeEvent);
}
