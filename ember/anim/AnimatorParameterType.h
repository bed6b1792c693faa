// AnimatorParameterType: the four kinds of state-machine parameter.
#pragma once

#include "ember/reflect/EnumNames.h"

#include <cstdint>

namespace ember {

// The kinds are stored in one byte each, and the table below pairs every enumerator with its text
// name, so a new kind needs an entry there too.
enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

} // namespace ember

EMBER_ENUM_NAMES(ember::AnimatorParameterType, {"Float", ember::AnimatorParameterType::Float},
                 {"Int", ember::AnimatorParameterType::Int}, {"Bool", ember::AnimatorParameterType::Bool},
                 {"Trigger", ember::AnimatorParameterType::Trigger});
