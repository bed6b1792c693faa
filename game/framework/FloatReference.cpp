/*
 * Describes a number that is either a constant or shared, reads whichever is chosen, and writes
 * the shared one.
 */
#include "game/framework/FloatReference.h"

EMBER_DEFINE_TYPE(FloatReference)

void FloatReference::Describe(ember::TypeBuilder<FloatReference>& type) {
    EMBER_FIELD(type, Editor, UseConstant, "whether reads take ConstantValue rather than the shared Variable");
    EMBER_FIELD(type, Editor, ConstantValue, "the number read while UseConstant is on");
    EMBER_FIELD(type, Editor, Variable, "the shared number read while UseConstant is off, and every write goes to");
}

// Gives no value only when UseConstant is off and no variable is set, so callers can tell that
// from a real 0.
std::optional<float> FloatReference::AuthoredValue() const {
    if (UseConstant) return ConstantValue;
    if (const FloatVariable* variable = Variable.Get()) return variable->Value;
    return std::nullopt;
}

void FloatReference::SetValue(float value) {
    FloatVariable& variable = *Variable;
    // The new number is in place before listeners hear of the change.
    variable.Value = value;
    if (GameEvent* changed = variable.OnChangeEvent.Get()) changed->Raise();
}
