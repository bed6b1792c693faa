/*
 * Supplies the shared variable's type description, worded as a "number".
 */
#include "game/framework/variables/FloatVariable.h"

EMBER_DEFINE_TYPE(FloatVariable)

void FloatVariable::Describe(ember::TypeBuilder<FloatVariable>& type) { DescribeFields(type, "number"); }
