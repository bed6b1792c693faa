// AnimatorBlendMotion: one pose of a state's blend: the local rotation (euler degrees) its target takes where the
// blend's two parameters read `position`.
#pragma once

#include "ember/math/Vector2.h"
#include "ember/math/Vector3.h"
#include "ember/reflect/TypeMacros.h"

namespace ember {

struct AnimatorBlendMotion {
    Vector2 position;
    Vector3 rotation;
    EMBER_RECORD(AnimatorBlendMotion)
};

} // namespace ember
