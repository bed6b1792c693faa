/*
 * Describes a whole number that is either a constant or shared, and writes the shared one, even
 * while UseConstant is on.
 */
#include "game/framework/IntegerReference.h"

EMBER_DEFINE_TYPE(IntegerReference)

void IntegerReference::Describe(ember::TypeBuilder<IntegerReference>& type) {
    EMBER_FIELD(type, Editor, UseConstant, "whether reads take ConstantValue rather than the shared Variable");
    EMBER_FIELD(type, Editor, ConstantValue, "the whole number read while UseConstant is on");
    EMBER_FIELD(type, Editor, Variable,
                "the shared whole number read while UseConstant is off, and every write goes to");
}

void IntegerReference::SetValue(int value) {
    IntegerVariable& variable = *Variable;
    // Written first, so a listener that reads the variable during the raise sees the new number.
    variable.Value = value;
    if (GameEvent* changed = variable.OnChangeEvent.Get()) changed->Raise();
}
