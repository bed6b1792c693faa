/*
 * Exposes the shared float and its optional change event to the editor.
 */
#include "game/framework/FloatVariable.h"

EMBER_DEFINE_TYPE(FloatVariable)

void FloatVariable::Describe(ember::TypeBuilder<FloatVariable>& type) {
    type.Editor("Value", &FloatVariable::Value).Editor("OnChangeEvent", &FloatVariable::OnChangeEvent);
}
