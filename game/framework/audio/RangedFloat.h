// RangedFloat: a span of floats authored as its two ends; users draw values from minValue to maxValue.
#pragma once

#include "ember/reflect/TypeMacros.h"

struct RangedFloat {
    EMBER_RECORD(RangedFloat)

    float minValue{};
    float maxValue{};
};
