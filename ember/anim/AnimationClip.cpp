/*
 * Samples a clip's curves and turns their authored form into the indexed form that playback reads.
 * Compile does the second job on first use: it splits the path text of the curves into a shared
 * tree of child names, makes one step per channel or rotation, and keeps the result in compiled_.
 * Later calls return that same object, so curves_ has to be complete before the first call.
 * Evaluate and length read the authored data directly and need no Compile.
 */
#include "ember/anim/AnimationClip.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace ember {

EMBER_DEFINE_TYPE(ember::Keyframe)
EMBER_DEFINE_TYPE(ember::AnimationCurve)
EMBER_DEFINE_TYPE(ember::AnimationEvent)
EMBER_DEFINE_TYPE(ember::AnimationClip)

void Keyframe::Describe(TypeBuilder<Keyframe>& type) {
    EMBER_FIELD(type, Editor, time, "seconds from the clip's start");
    EMBER_FIELD(type, Editor, value,
                "the property's value at that time (degrees for a rotation, metres for a position)");
}

void AnimationCurve::Describe(TypeBuilder<AnimationCurve>& type) {
    EMBER_FIELD(type, Editor, path,
                "the children from the animated object down to the one driven (\"Child/Grandchild\"; empty: itself)");
    EMBER_FIELD(type, Editor, property,
                "the one channel the curve drives: a position, rotation or scale axis, the active switch or a colour "
                "channel");
    EMBER_FIELD(type, Editor, keys, "the curve's keys in time order, joined by straight lines");
}

void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& type) {
    EMBER_FIELD(type, Editor, time, "seconds from the clip's start the call is made");
    EMBER_FIELD(type, Editor, functionName, "the method called on every component of the animated object that has it");
    EMBER_FIELD(type, Editor, floatParameter, "the argument of a method that takes a number");
    EMBER_FIELD(type, Editor, intParameter,
                "the argument of a method that takes a whole number or a flag (non-zero: true)");
    EMBER_FIELD(type, Editor, stringParameter, "the argument of a method that takes a text");
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
    EMBER_FIELD(type, Editor, length_, "the clip's seconds (0: up to its last key or event)");
    EMBER_FIELD(type, Editor, loop_, "whether the clip starts over when it ends");
    EMBER_FIELD(type, Editor, curves_, "what the clip moves, one property a curve");
    EMBER_FIELD(type, Editor, events_, "calls the clip makes at given times");
}

// Holds the end values outside the keys and gives 0 without keys. With keys (1 s, 10) and (3 s,
// 20), time 2 gives 10 + 10 * 1 / 2 = 15, and time 5 gives 20.
float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    const bool stepped = property == AnimatedProperty::Active;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        // The test is strict, so a time exactly on a key moves on to the next pair. Where two keys
        // after the first share a time, the value jumps there to the later key's.
        if (time < b.time) {
            if (stepped) return a.value;
            const float span = b.time - a.time;
            return span > 0 ? a.value + (b.value - a.value) * (time - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

// The result is built in a local and moved in at the end, so an exception on the way leaves the
// clip uncompiled rather than half filled.
AnimationClip::Compiled& AnimationClip::Compile() const {
    if (isCompiled_) return compiled_;
    Compiled out;
    // Split as ClipPlayback::Resolve walks a path, so that a trailing slash or an empty name mean the same here.
    auto targetOf = [&](std::string_view path) {
        // Walks one path from the animated object (-1) down, adding the names not met before.
        // "Arm/Hand" and then "Arm/Foot" give paths {-1, Arm}, {0, Hand}, {0, Foot} and return 1
        // and 2. A parent is added before its children, so its index is the lower one, and one
        // forward pass can resolve them all.
        int at = -1;
        while (!path.empty()) {
            const size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            int next = -1;
            for (size_t i = 0; i < out.paths.size() && next < 0; ++i)
                if (out.paths[i].parent == at && out.paths[i].name == name) next = static_cast<int>(i);
            if (next < 0) {
                next = static_cast<int>(out.paths.size());
                out.paths.push_back({at, std::string(name)});
            }
            at = next;
            // After "Arm/" the rest is empty and the loop ends, so it gives the same target as
            // "Arm".
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        }
        return at;
    };
    // Rotation channels go together when their paths are the same text.
    std::vector<std::pair<std::string_view, int>> rotationSteps;
    for (size_t i = 0; i < curves_.size(); ++i) {
        const AnimationCurve& curve = curves_[i];
        const int target = targetOf(curve.path);
        const auto p = static_cast<int>(curve.property);
        const auto first = static_cast<int>(AnimatedProperty::RotationX);
        // The range test and the p - first below need the three rotation values to stay next to
        // each other in the enum, in x, y, z order.
        if (p < first || p > static_cast<int>(AnimatedProperty::RotationZ)) {
            out.steps.push_back({target, static_cast<int>(i), {-1, -1, -1}});
            continue;
        }
        auto group = std::find_if(rotationSteps.begin(), rotationSteps.end(),
                                  [&](const auto& known) { return known.first == curve.path; });
        if (group == rotationSteps.end()) {
            // The size taken here is the index of the step pushed on the next line, so the two
            // statements must keep this order. The key is a view into curves_, which does not
            // change during the loop.
            group = rotationSteps.insert(rotationSteps.end(), {curve.path, static_cast<int>(out.steps.size())});
            out.steps.push_back({target, -1, {-1, -1, -1}});
        }
        // A later curve of the same axis wins, as it did when the channels were written one by one.
        out.steps[group->second].rotation[p - first] = static_cast<int>(i);
    }
    // Memos share their index with steps, so they are sized once no more steps can be added.
    out.memos.resize(out.steps.size());
    compiled_ = std::move(out);
    isCompiled_ = true;
    return compiled_;
}

// Without an authored length, keys up to 1.5 s and an event at 2 s give 2; a clip with neither
// gives 0. Only the last key of a curve is looked at, which relies on time order, while every
// event is compared, so events may be in any order.
float AnimationClip::length() const {
    if (length_ > 0) return length_;
    float last = 0;
    for (const AnimationCurve& curve : curves_)
        if (!curve.keys.empty()) last = std::max(last, curve.keys.back().time);
    for (const AnimationEvent& e : events_) last = std::max(last, e.time);
    return last;
}

} // namespace ember
