// AnimatedProperty: the one float channel a curve drives: a local position, rotation (euler degrees) or scale
// axis, the object's active switch (on above 0.5), or a channel of the colour of the object's UI graphic.
#pragma once

#include "ember/reflect/EnumNames.h"

#include <cstdint>

namespace ember {

enum class AnimatedProperty : uint8_t {
    PositionX,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active,
    ColorR,
    ColorG,
    ColorB,
    Alpha,
};

} // namespace ember

EMBER_ENUM_NAMES(ember::AnimatedProperty, {"PositionX", ember::AnimatedProperty::PositionX},
                 {"PositionY", ember::AnimatedProperty::PositionY}, {"PositionZ", ember::AnimatedProperty::PositionZ},
                 {"RotationX", ember::AnimatedProperty::RotationX}, {"RotationY", ember::AnimatedProperty::RotationY},
                 {"RotationZ", ember::AnimatedProperty::RotationZ}, {"ScaleX", ember::AnimatedProperty::ScaleX},
                 {"ScaleY", ember::AnimatedProperty::ScaleY}, {"ScaleZ", ember::AnimatedProperty::ScaleZ},
                 {"Active", ember::AnimatedProperty::Active}, {"ColorR", ember::AnimatedProperty::ColorR},
                 {"ColorG", ember::AnimatedProperty::ColorG}, {"ColorB", ember::AnimatedProperty::ColorB},
                 {"Alpha", ember::AnimatedProperty::Alpha});
