/*
 * Describes a flag that is either a constant or shared, and writes the shared one, even while
 * UseConstant is on.
 */
#include "game/framework/BoolReference.h"

EMBER_DEFINE_TYPE(BoolReference)

void BoolReference::Describe(ember::TypeBuilder<BoolReference>& type) {
    EMBER_FIELD(type, Editor, UseConstant, "whether reads take ConstantValue rather than the shared Variable");
    EMBER_FIELD(type, Editor, ConstantValue, "the flag read while UseConstant is on");
    EMBER_FIELD(type, Editor, Variable, "the shared flag read while UseConstant is off, and every write goes to");
}

void BoolReference::SetValue(bool value) {
    BoolVariable& variable = *Variable;
    // Stored before the event is raised, so listeners read the new value; writing an equal value
    // raises it too.
    variable.Value = value;
    if (GameEvent* changed = variable.OnChangeEvent.Get()) changed->Raise();
}
