/*
 * Supplies the shared variable's type description, worded as a "flag".
 */
#include "game/framework/variables/BoolVariable.h"

EMBER_DEFINE_TYPE(BoolVariable)

void BoolVariable::Describe(ember::TypeBuilder<BoolVariable>& type) { DescribeFields(type, "flag"); }
