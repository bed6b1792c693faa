/*
 * Supplies the reference's type description, with "number" as its value word.
 */
#include "game/framework/variables/FloatReference.h"

EMBER_DEFINE_TYPE(FloatReference)

void FloatReference::Describe(ember::TypeBuilder<FloatReference>& type) { DescribeFields(type, "number"); }
