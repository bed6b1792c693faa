// Keyframe: a curve's value at a time (seconds from the clip's start).
#pragma once

#include "ember/reflect/TypeMacros.h"

namespace ember {

struct Keyframe {
    float time = 0;
    float value = 0;
    EMBER_RECORD(Keyframe)
};

} // namespace ember
