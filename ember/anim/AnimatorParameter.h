// AnimatorParameter: a named state-machine parameter and the default it starts from (the field of its kind;
// triggers start cleared).
#pragma once

#include "ember/anim/AnimatorParameterType.h"
#include "ember/reflect/TypeMacros.h"

#include <string>

namespace ember {

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    EMBER_RECORD(AnimatorParameter)
};

} // namespace ember
