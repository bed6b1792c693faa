/*
 * Describes the clip data to the type system, and works out a curve's value at a time and a clip's
 * length. Both depend on keys being stored in time order: Evaluate takes the first key past the
 * time as the end of its segment, and length reads just the last key of a curve.
 */
#include "ember/anim/AnimationClip.h"

#include <algorithm>

namespace ember {

EMBER_DEFINE_TYPE(ember::Keyframe)
EMBER_DEFINE_TYPE(ember::AnimationCurve)
EMBER_DEFINE_TYPE(ember::AnimationEvent)
EMBER_DEFINE_TYPE(ember::AnimationClip)

void Keyframe::Describe(TypeBuilder<Keyframe>& type) {
    type.Editor("time", &Keyframe::time).Editor("value", &Keyframe::value);
}

void AnimationCurve::Describe(TypeBuilder<AnimationCurve>& type) {
    type.Editor("path", &AnimationCurve::path)
        .Editor("property", &AnimationCurve::property)
        .Editor("keys", &AnimationCurve::keys);
}

void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& type) {
    type.Editor("time", &AnimationEvent::time)
        .Editor("functionName", &AnimationEvent::functionName)
        .Editor("floatParameter", &AnimationEvent::floatParameter)
        .Editor("intParameter", &AnimationEvent::intParameter)
        .Editor("stringParameter", &AnimationEvent::stringParameter);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    type.Editor("length", &AnimationClip::length_)
        .Editor("loop", &AnimationClip::loop_)
        .Editor("curves", &AnimationClip::curves_)
        .Editor("events", &AnimationClip::events_);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    const bool stepped = property == AnimatedProperty::Active;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        // Strictly less, so a time exactly on a key already belongs to the next segment: a stepped
        // curve with value 1 at time 0 and value 0 at time 2 gives 0 at time 2.
        if (time < b.time) {
            if (stepped) return a.value;
            const float span = b.time - a.time;
            // Keys (1, 10) and (3, 20) at time 1.5 give 10 + 10 * 0.5 / 2 = 12.5. The span test
            // keeps the division away from a zero or negative span.
            return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

float AnimationClip::length() const {
    if (length_ > 0) return length_;
    float last = 0;
    for (const AnimationCurve& curve : curves_)
        if (!curve.keys.empty()) last = std::max(last, curve.keys.back().time);
    // Every event is scanned, so events need no order here. A clip with neither keys nor events
    // has length 0.
    for (const AnimationEvent& e : events_) last = std::max(last, e.time);
    return last;
}

} // namespace ember
