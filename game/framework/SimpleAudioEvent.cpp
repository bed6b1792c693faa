/*
 * Puts the authored clip, volume and pitch on the caller's source, then starts it.
 */
#include "game/framework/SimpleAudioEvent.h"

EMBER_DEFINE_TYPE(SimpleAudioEvent)

void SimpleAudioEvent::Describe(ember::TypeBuilder<SimpleAudioEvent>& type) {
    type.Editor("Clip", &SimpleAudioEvent::Clip)
        .Editor("Volume", &SimpleAudioEvent::Volume)
        .Editor("Pitch", &SimpleAudioEvent::Pitch);
}

void SimpleAudioEvent::Play(ember::AudioSource* source) {
    ember::AudioClip* clip = Clip.Get();
    if (!clip) return;
    // Going through Ref makes a missing source fail with NullReferenceError; without a clip this
    // point is not reached.
    ember::AudioSource& target = *ember::Ref<ember::AudioSource>(source);
    target.SetClip(clip);
    target.SetVolume(Volume);
    target.SetPitch(Pitch);
    target.Play();
}
