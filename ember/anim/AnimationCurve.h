// AnimationCurve: keyframes of one property of the animated object or of a descendant (`path` names the
// children from the animated object down, "Child/Grandchild"; empty for the object itself). Values between keys
// are interpolated linearly (the active switch steps from key to key) and hold the first and last key outside
// them. Keys are in time order.
#pragma once

#include "ember/anim/AnimatedProperty.h"
#include "ember/anim/Keyframe.h"
#include "ember/reflect/TypeMacros.h"

#include <string>
#include <vector>

namespace ember {

struct AnimationCurve {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;

    float Evaluate(float time) const;
    EMBER_RECORD(AnimationCurve)
};

} // namespace ember
