// AudioSource: plays one clip at a time at its volume and pitch. Play restarts the source: whatever it was
// playing is cut off. A play sounds only while an enabled AudioListener hears; unheard or headless it still runs
// for the clip's length (over the pitch, on the unscaled clock; until stopped when the length is unknown), so
// isPlaying reads alike with or without a device.
#pragma once

#include "ember/audio/AudioClip.h"
#include "ember/audio/AudioOutput.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"

namespace ember {

class AudioSource : public Behaviour {
    EMBER_TYPE(AudioSource, Behaviour)
public:
    AudioClip* clip() const { return clip_.Get(); }
    void SetClip(AudioClip* clip) { clip_ = clip; }
    float volume() const { return volume_; }
    // Also what is sounding now takes it.
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }

    // Without a clip, only stops.
    void Play();
    void Stop();
    bool isPlaying() const;

private:
    Ref<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool playing_ = false;
    float endsAt_ = 0;
    AudioOutput::Voice voice_;
};

} // namespace ember
