// Animation: plays named clips on its object, one at a time. The default clip plays by itself when the
// component is enabled (unless playAutomatically is off); Play restarts a clip from its start; disabling the
// component or its object stops it. With unscaledTime it runs on the unscaled clock, so a menu still moves while
// the game is paused.
#pragma once

#include "ember/anim/AnimationClip.h"
#include "ember/anim/ClipPlayback.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/core/Time.h"

#include <string_view>
#include <vector>

namespace ember {

class Animation : public Behaviour {
    EMBER_TYPE(Animation, Behaviour)
public:
    // False (and an error logged) when there is no such clip.
    bool Play();
    bool Play(std::string_view clipName);
    void Stop() { playback_.Stop(); }
    bool isPlaying() const { return playback_.playing(); }
    bool IsPlaying(std::string_view clipName) const;
    AnimationClip* clip() const { return clip_.Get(); }
    // The default clip or one of the listed clips, by name; null when there is none.
    AnimationClip* GetClip(std::string_view clipName) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationWorld;
    void Step(float deltaTime) {
        playback_.Advance(gameObject(), unscaledTime_ ? Time::unscaledDeltaTime() : deltaTime);
    }

    Ref<AnimationClip> clip_;
    std::vector<Ref<AnimationClip>> clips_;
    bool playAutomatically_ = true;
    bool unscaledTime_ = false;
    ClipPlayback playback_;
};

} // namespace ember
