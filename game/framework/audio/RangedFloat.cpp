#include "game/framework/audio/RangedFloat.h"

EMBER_DEFINE_TYPE(RangedFloat)

void RangedFloat::Describe(ember::TypeBuilder<RangedFloat>& type) {
    type.Editor("minValue", &RangedFloat::minValue, "the lowest value picked")
        .Editor("maxValue", &RangedFloat::maxValue, "the highest value picked");
}
