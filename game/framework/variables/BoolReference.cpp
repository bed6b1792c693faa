/*
 * Supplies the reference's type description, with "flag" as its value word.
 */
#include "game/framework/variables/BoolReference.h"

EMBER_DEFINE_TYPE(BoolReference)

void BoolReference::Describe(ember::TypeBuilder<BoolReference>& type) { DescribeFields(type, "flag"); }
