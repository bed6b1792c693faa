/*
 * Describes the two ends of a float range, with no rule on their order.
 */
#include "game/framework/audio/RangedFloat.h"

EMBER_DEFINE_TYPE(RangedFloat)

void RangedFloat::Describe(ember::TypeBuilder<RangedFloat>& type) {
    EMBER_FIELD(type, Editor, minValue, "the lowest value picked");
    EMBER_FIELD(type, Editor, maxValue, "the highest value picked");
}
