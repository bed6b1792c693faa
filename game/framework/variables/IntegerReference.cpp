/*
 * Supplies the reference's type description, with "whole number" as value word.
 */
#include "game/framework/variables/IntegerReference.h"

EMBER_DEFINE_TYPE(IntegerReference)

void IntegerReference::Describe(ember::TypeBuilder<IntegerReference>& type) { DescribeFields(type, "whole number"); }
