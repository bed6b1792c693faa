/*
 * Plays one animation clip on an object by moving a clock, writing curve values to the objects
 * under a root and calling component methods for the clip's timed events. Start and Stop set the
 * state that Advance works on; Advance passes the new time to Pose and the span it crossed to
 * FireEvents. An event's method may start or stop this same playback, so both change a serial that
 * FireEvents compares after each call. Pose looks its targets up afresh each time, so it uses no
 * pointer from an earlier pose.
 */
#include "ember/anim/ClipPlayback.h"

#include "ember/core/Component.h"
#include "ember/core/Debug.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/ui/Graphic.h"

#include <bit>
#include <cstdint>
#include <string_view>

namespace ember {
namespace {

int Axis(AnimatedProperty p, AnimatedProperty first) { return static_cast<int>(p) - static_cast<int>(first); }

// Bit for bit, so that a remembered pose is only reused for exactly the same question.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(const Quaternion& a, const Quaternion& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

// Offers the event to the root's own components, not to its children's. The method's declared
// argument kind picks the event field passed, so a Bool method receives true for an intParameter
// of 2.
void Send(GameObject& root, const AnimationEvent& event) {
    bool received = false;
    for (const auto& component : root.components()) {
        const MethodInfo* method = component->GetType().FindMethod(event.functionName);
        if (!method) continue;
        received = true;
        MethodArg arg;
        switch (method->arg) {
        case ArgKind::None: break;
        case ArgKind::Float: arg = event.floatParameter; break;
        case ArgKind::Int: arg = event.intParameter; break;
        case ArgKind::Bool: arg = event.intParameter != 0; break;
        case ArgKind::String: arg = event.stringParameter; break;
        case ArgKind::Object: arg = static_cast<Object*>(nullptr); break;
        }
        Component& target = *component;
        World::Current().Guard(target, event.functionName.c_str(), [&] { method->invoke(target, arg); });
    }
    if (!received)
        Debug::LogError("Animation event '" + event.functionName + "' on '" + root.name() +
                            "' has no receiver: no component of the object has that method",
                        &root);
}

} // namespace

// Walks one name at a time: "Arm/Hand" finds Arm, then Hand below it. A name not found makes the
// cursor null, which ends the walk.
Transform* ClipPlayback::Resolve(GameObject& root, std::string_view path) {
    Transform* at = &root.transform();
    while (at && !path.empty()) {
        const size_t slash = path.find('/');
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

void ClipPlayback::Start(const AnimationClip& clip) {
    clip_ = const_cast<AnimationClip*>(&clip);
    time_ = 0;
    playing_ = true;
    fresh_ = true;
    ++serial_;
}

void ClipPlayback::Stop() {
    playing_ = false;
    ++serial_;
}

void ClipPlayback::Advance(GameObject& root, float deltaTime) {
    const AnimationClip* clip = clip_.Get();
    if (!playing_) return;
    if (!clip) {
        playing_ = false;
        return;
    }
    const float length = clip->length();
    const float from = time_;
    const bool fromIncluded = fresh_;
    fresh_ = false;
    float to = from + deltaTime;
    // A clip of zero length takes this branch even when it loops, since subtracting 0 in the wrap
    // loop below would never end.
    if (!clip->loop() || length <= 0) {
        const bool ended = to >= length;
        if (ended) to = length;
        time_ = to;
        Pose(root, *clip, to);
        // Stopped before the events, so an end event already reads the clip as finished.
        if (ended) playing_ = false;
        FireEvents(root, *clip, from, fromIncluded, to);
        return;
    }
    // Looping: each wrap fires the rest of the round, then the next round from its start.
    float start = from;
    bool included = fromIncluded;
    // With length 1, a step of 1.5 from 0.8 gives 2.3: it fires (0.8, 1], then [0, 1], and leaves
    // 0.3 for the pose and the last span [0, 0.3].
    while (to >= length) {
        // Leaves before time_ is written, so a clock that Start just reset to 0 is not
        // overwritten.
        if (!FireEvents(root, *clip, start, included, length)) return;
        to -= length;
        start = 0;
        included = true;
    }
    time_ = to;
    Pose(root, *clip, to);
    FireEvents(root, *clip, start, included, to);
}

bool ClipPlayback::FireEvents(GameObject& root, const AnimationClip& clip, float from, bool fromIncluded, float to) {
    const auto& events = clip.events();
    // In time order, authored order among equal times; a small list, so a selection pass per event.
    float cursorTime = from;
    // Index -1 lets events exactly at `from` pass the test below; the list's size lets none of
    // them pass, as the last Advance already fired them.
    int cursorIndex = fromIncluded ? -1 : static_cast<int>(events.size());
    const uint32_t serial = serial_;
    for (;;) {
        int next = -1;
        for (int i = 0; i < static_cast<int>(events.size()); ++i) {
            const float t = events[i].time;
            if (t > to) continue;
            const bool after = t > cursorTime || (t == cursorTime && i > cursorIndex);
            if (!after) continue;
            // The strict comparison keeps the lower index among equal times.
            if (next < 0 || t < events[next].time) next = i;
        }
        if (next < 0) return true;
        cursorTime = events[next].time;
        cursorIndex = next;
        Send(root, events[next]);
        if (serial_ != serial) return false;
    }
}

void ClipPlayback::Pose(GameObject& root, const AnimationClip& clip, float time) {
    const auto& curves = clip.curves();
    AnimationClip::Compiled& compiled = clip.Compile();
    targets_.clear();
    for (const AnimationClip::PathStep& path : compiled.paths) {
        // Reads the list while it is being filled, so a parent's path must come before its
        // children's. A missing parent leaves its whole branch null, and those steps are skipped.
        Transform* parent = path.parent < 0 ? &root.transform() : targets_[path.parent];
        targets_.push_back(parent ? parent->Find(path.name) : nullptr);
    }
    for (size_t s = 0; s < compiled.steps.size(); ++s) {
        const AnimationClip::PoseStep& step = compiled.steps[s];
        Transform* target = step.target < 0 ? &root.transform() : targets_[step.target];
        if (!target) continue;
        if (step.curve < 0) {
            const Quaternion from = target->localRotation();
            AnimationClip::RotationMemo& memo = compiled.memos[s];
            // Axes without a curve keep the angle read from the current rotation, so the result
            // depends on that rotation as well as the time. Both must match before the remembered
            // result is reused.
            if (!memo.set || !SameBits(memo.time, time) || !SameBits(memo.from, from)) {
                Vector3 euler = from.eulerAngles();
                for (int axis = 0; axis < 3; ++axis)
                    if (step.rotation[axis] >= 0) euler[axis] = curves[step.rotation[axis]].Evaluate(time);
                memo = {true, time, from, Quaternion::Euler(euler)};
            }
            target->SetLocalRotation(memo.to);
            continue;
        }
        const AnimationCurve& curve = curves[step.curve];
        const float v = curve.Evaluate(time);
        const AnimatedProperty p = curve.property;
        // The range tests and Axis rely on the enum's order: position before scale, each with X, Y
        // and Z in a row.
        if (p <= AnimatedProperty::PositionZ) {
            Vector3 position = target->localPosition();
            position[Axis(p, AnimatedProperty::PositionX)] = v;
            target->SetLocalPosition(position);
        } else if (p <= AnimatedProperty::ScaleZ) {
            Vector3 scale = target->localScale();
            scale[Axis(p, AnimatedProperty::ScaleX)] = v;
            target->SetLocalScale(scale);
        } else if (p == AnimatedProperty::Active) {
            const bool active = v > 0.5f;
            if (target->gameObject().activeSelf() != active) target->gameObject().SetActive(active);
        } else if (Graphic* graphic = target->gameObject().GetComponent<Graphic>()) {
            Color color = graphic->color();
            switch (p) {
            case AnimatedProperty::ColorR: color.r = v; break;
            case AnimatedProperty::ColorG: color.g = v; break;
            case AnimatedProperty::ColorB: color.b = v; break;
            default: color.a = v; break;
            }
            graphic->SetColor(color);
        }
    }
}

} // namespace ember
