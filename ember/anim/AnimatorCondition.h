// AnimatorCondition: one test a transition makes of a parameter. Triggers and bools use If / IfNot; numbers
// compare with the threshold. A trigger a transition tests is cleared when the transition is taken.
#pragma once

#include "ember/reflect/EnumNames.h"
#include "ember/reflect/TypeMacros.h"

#include <cstdint>
#include <string>

namespace ember {

enum class AnimatorConditionMode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    EMBER_RECORD(AnimatorCondition)
};

} // namespace ember

EMBER_ENUM_NAMES(ember::AnimatorConditionMode, {"If", ember::AnimatorConditionMode::If},
                 {"IfNot", ember::AnimatorConditionMode::IfNot}, {"Greater", ember::AnimatorConditionMode::Greater},
                 {"Less", ember::AnimatorConditionMode::Less}, {"Equals", ember::AnimatorConditionMode::Equals},
                 {"NotEqual", ember::AnimatorConditionMode::NotEqual});
