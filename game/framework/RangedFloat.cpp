/*
 * Lists the two ends of the span as editor fields under their own names.
 */
#include "game/framework/RangedFloat.h"

EMBER_DEFINE_TYPE(RangedFloat)

void RangedFloat::Describe(ember::TypeBuilder<RangedFloat>& type) {
    type.Editor("minValue", &RangedFloat::minValue).Editor("maxValue", &RangedFloat::maxValue);
}
