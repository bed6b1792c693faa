// AnimatorState: a named state of the machine, the clip it plays while current (none: a still pose) and the
// blend of poses it holds after the clip each step (none without motions).
#pragma once

#include "ember/anim/AnimationClip.h"
#include "ember/anim/AnimatorBlendTree.h"
#include "ember/core/Ref.h"
#include "ember/reflect/TypeMacros.h"

#include <string>

namespace ember {

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    AnimatorBlendTree blend;
    EMBER_RECORD(AnimatorState)
};

} // namespace ember
