/*
 * Supplies the shared variable's type description, worded as "whole number".
 */
#include "game/framework/variables/IntegerVariable.h"

EMBER_DEFINE_TYPE(IntegerVariable)

void IntegerVariable::Describe(ember::TypeBuilder<IntegerVariable>& type) { DescribeFields(type, "whole number"); }
