/*
 * Plays a clip through the audio output and tracks whether it is still going, by the mixer voice
 * when there is one and by the unscaled clock otherwise.
 */
#include "ember/audio/AudioSource.h"

#include "ember/audio/AudioListener.h"
#include "ember/core/Time.h"

#include <cmath>
#include <limits>

namespace ember {

EMBER_DEFINE_TYPE(AudioSource)

void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
    EMBER_FIELD(type, Editor, clip_, "the clip it plays");
    EMBER_FIELD(type, Editor, volume_, "the play's volume, 0 (silent) to 1 (full)");
    EMBER_FIELD(type, Editor, pitch_, "times the clip's recorded speed (1: as recorded)");
    type.Method("Play", &AudioSource::Play);
    type.Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume;
    if (voice_.channel >= 0) AudioOutput::Current().SetVolume(voice_, volume);
}

void AudioSource::Play() {
    Stop();
    AudioClip* playing = clip_.Get();
    if (!playing) return;
    voice_ = AudioOutput::Current().Play(*playing, volume_, pitch_, AudioListener::anyListening());
    playing_ = true;
    const float length = playing->length();
    const float rate = std::fabs(pitch_);
    // A 3 second clip at pitch 1.5 ends after 2 seconds. Without a known length or with pitch 0
    // there is no end, so a play without a voice lasts until Stop.
    endsAt_ = length > 0 && rate > 0 ? Time::unscaledTime() + length / rate : std::numeric_limits<float>::infinity();
}

void AudioSource::Stop() {
    if (voice_.channel >= 0) AudioOutput::Current().Halt(voice_);
    voice_ = {};
    playing_ = false;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // The voice decides when there is one, since the mixer ignores pitch and endsAt_ may differ
    // from the real end.
    if (voice_.channel >= 0) return AudioOutput::Current().Sounding(voice_);
    return Time::unscaledTime() < endsAt_;
}

} // namespace ember
