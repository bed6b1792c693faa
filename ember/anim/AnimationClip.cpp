#include "ember/anim/AnimationClip.h"

#include <algorithm>

namespace ember {

EMBER_DEFINE_TYPE(ember::Keyframe)
EMBER_DEFINE_TYPE(ember::AnimationCurve)
EMBER_DEFINE_TYPE(ember::AnimationEvent)
EMBER_DEFINE_TYPE(ember::AnimationClip)

void Keyframe::Describe(TypeBuilder<Keyframe>& type) {
    type.Editor("time", &Keyframe::time, "seconds from the clip's start")
        .Editor("value", &Keyframe::value,
                "the property's value at that time (degrees for a rotation, metres for a position)");
}

void AnimationCurve::Describe(TypeBuilder<AnimationCurve>& type) {
    type.Editor("path", &AnimationCurve::path,
                "the children from the animated object down to the one driven (\"Child/Grandchild\"; empty: itself)")
        .Editor("property", &AnimationCurve::property,
                "the one channel the curve drives: a position, rotation or scale axis, the active switch or a colour "
                "channel")
        .Editor("keys", &AnimationCurve::keys, "the curve's keys in time order, joined by straight lines");
}

void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& type) {
    type.Editor("time", &AnimationEvent::time, "seconds from the clip's start the call is made")
        .Editor("functionName", &AnimationEvent::functionName,
                "the method called on every component of the animated object that has it")
        .Editor("floatParameter", &AnimationEvent::floatParameter, "the argument of a method that takes a number")
        .Editor("intParameter", &AnimationEvent::intParameter,
                "the argument of a method that takes a whole number or a flag (non-zero: true)")
        .Editor("stringParameter", &AnimationEvent::stringParameter, "the argument of a method that takes a text");
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    type.Editor("length", &AnimationClip::length_, "the clip's seconds (0: up to its last key or event)")
        .Editor("loop", &AnimationClip::loop_, "whether the clip starts over when it ends")
        .Editor("curves", &AnimationClip::curves_, "what the clip moves, one property a curve")
        .Editor("events", &AnimationClip::events_, "calls the clip makes at given times");
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    const bool stepped = property == AnimatedProperty::Active;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        if (time < b.time) {
            if (stepped) return a.value;
            const float span = b.time - a.time;
            return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

AnimationClip::Compiled& AnimationClip::Compile() const {
    if (isCompiled_) return compiled_;
    Compiled out;
    auto targetOf = [&](size_t curve) {
        for (size_t i = 0; i < out.targetCurves.size(); ++i)
            if (curves_[out.targetCurves[i]].path == curves_[curve].path) return static_cast<int>(i);
        out.targetCurves.push_back(static_cast<int>(curve));
        return static_cast<int>(out.targetCurves.size() - 1);
    };
    std::vector<int> rotationStep(curves_.size(), -1); // per target
    for (size_t i = 0; i < curves_.size(); ++i) {
        const AnimationCurve& curve = curves_[i];
        const int target = targetOf(i);
        const auto p = static_cast<int>(curve.property);
        const auto first = static_cast<int>(AnimatedProperty::RotationX);
        if (p < first || p > static_cast<int>(AnimatedProperty::RotationZ)) {
            out.steps.push_back({target, static_cast<int>(i), {-1, -1, -1}});
            continue;
        }
        if (rotationStep[target] < 0) {
            rotationStep[target] = static_cast<int>(out.steps.size());
            out.steps.push_back({target, -1, {-1, -1, -1}});
        }
        // A later curve of the same axis wins, as it did when the channels were written one by one.
        out.steps[rotationStep[target]].rotation[p - first] = static_cast<int>(i);
    }
    out.memos.resize(out.steps.size());
    compiled_ = std::move(out);
    isCompiled_ = true;
    return compiled_;
}

float AnimationClip::length() const {
    if (length_ > 0) return length_;
    float last = 0;
    for (const AnimationCurve& curve : curves_)
        if (!curve.keys.empty()) last = std::max(last, curve.keys.back().time);
    for (const AnimationEvent& e : events_) last = std::max(last, e.time);
    return last;
}

} // namespace ember
