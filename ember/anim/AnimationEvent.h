// AnimationEvent: at `time` in a clip, call the method `functionName` on every component of the animated object
// that has it, with the parameter its argument kind asks for (a flag reads intParameter as non-zero).
#pragma once

#include "ember/reflect/TypeMacros.h"

#include <string>

namespace ember {

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    float floatParameter = 0;
    int intParameter = 0;
    std::string stringParameter;
    EMBER_RECORD(AnimationEvent)
};

} // namespace ember
