// AnimatorState: a named state of the machine and the clip it plays while current (none: a still pose).
#pragma once

#include "ember/anim/AnimationClip.h"
#include "ember/core/Ref.h"
#include "ember/reflect/TypeMacros.h"

#include <string>

namespace ember {

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    EMBER_RECORD(AnimatorState)
};

} // namespace ember
