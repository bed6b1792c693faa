/*
 * Starts and stops animation clips on one object, by name or by default, through a single playback
 * that each successful Play starts on the chosen clip. Enabling adds the component to the world's
 * AnimationWorld and may start the default clip; disabling stops the playback and takes the
 * component out again. The code here does not advance the playback itself.
 */
#include "ember/anim/Animation.h"

#include "ember/anim/AnimationWorld.h"
#include "ember/core/Debug.h"
#include "ember/core/GameObject.h"
#include "ember/core/World.h"

#include <string>

namespace ember {

EMBER_DEFINE_TYPE(ember::Animation)

void Animation::Describe(TypeBuilder<Animation>& type) {
    EMBER_FIELD(type, Editor, clip_, "the default clip, played by itself when the component is enabled");
    EMBER_FIELD(type, Editor, clips_, "further clips that Play may start by name");
    EMBER_FIELD(type, Editor, playAutomatically_, "whether the default clip starts when the component is enabled");
    EMBER_FIELD(type, Editor, unscaledTime_, "whether clips run on the unscaled clock, so they move during a pause");
}

bool Animation::Play() {
    AnimationClip* clip = clip_.Get();
    if (!clip) {
        Debug::LogError("Animation on '" + gameObject().name() + "' has no default clip to play", this);
        return false;
    }
    playback_.Start(*clip);
    return true;
}

// An unknown name logs an error and returns false before the playback is touched, so a clip
// already running is left alone.
bool Animation::Play(std::string_view clipName) {
    AnimationClip* clip = GetClip(clipName);
    if (!clip) {
        Debug::LogError("Animation on '" + gameObject().name() + "' has no clip named '" + std::string(clipName) + "'",
                        this);
        return false;
    }
    playback_.Start(*clip);
    return true;
}

bool Animation::IsPlaying(std::string_view clipName) const {
    const AnimationClip* playing = playback_.clip();
    return playback_.playing() && playing && playing->name() == clipName;
}

// The default clip is tried first, then the list in order, so the first match wins among equal
// names; empty references are skipped.
AnimationClip* Animation::GetClip(std::string_view clipName) const {
    if (AnimationClip* clip = clip_.Get(); clip && clip->name() == clipName) return clip;
    for (const Ref<AnimationClip>& ref : clips_)
        if (AnimationClip* clip = ref.Get(); clip && clip->name() == clipName) return clip;
    return nullptr;
}

void Animation::OnEnable() {
    World::Current().Service<AnimationWorld>().Add(*this);
    if (playAutomatically_ && clip_.Get()) playback_.Start(*clip_);
}

void Animation::OnDisable() {
    playback_.Stop();
    // Unlike OnEnable, this accepts that the service may be absent, in which case there is nothing
    // to leave.
    if (AnimationWorld* world = World::Current().FindService<AnimationWorld>()) world->Remove(*this);
}

} // namespace ember
