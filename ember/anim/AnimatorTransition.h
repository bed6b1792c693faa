// AnimatorTransition: a change of state, taken when every condition holds. An empty `from` leaves any state.
#pragma once

#include "ember/anim/AnimatorCondition.h"
#include "ember/reflect/TypeMacros.h"

#include <string>
#include <vector>

namespace ember {

struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    EMBER_RECORD(AnimatorTransition)
};

} // namespace ember
