// ClipPlayback: one clip playing on an object, shared by Animation and the Animator's states. Each Advance
// moves the clock, poses the object at the new time, then fires every event passed since the last Advance,
// in time order, each once (events at 0 fire on the first Advance). A clip that does not loop stops at its end;
// a looping one wraps and fires the events it passes on each round.
#pragma once

#include "ember/anim/AnimationClip.h"
#include "ember/core/Ref.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace ember {

class GameObject;
class Transform;

class ClipPlayback {
public:
    // The object an animated path names under `root` ("Arm/Hand"; empty: root itself), or null.
    static Transform* Resolve(GameObject& root, std::string_view path);

    void Start(const AnimationClip& clip);
    void Stop();
    bool playing() const { return playing_; }
    const AnimationClip* clip() const { return clip_.Get(); }
    float time() const { return time_; }

    void Advance(GameObject& root, float deltaTime);

private:
    void Pose(GameObject& root, const AnimationClip& clip, float time);
    // Fires the events in (from, to], or [from, to] when `fromIncluded`; false when an event restarted or
    // stopped this playback.
    bool FireEvents(GameObject& root, const AnimationClip& clip, float from, bool fromIncluded, float to);

    Ref<AnimationClip> clip_;
    float time_ = 0;
    bool playing_ = false;
    bool fresh_ = false;
    uint32_t serial_ = 0;
    std::vector<Transform*> targets_; // the pose's objects, per path of the clip
};

} // namespace ember
