/*
 * Plays one fixed clip on the given source, setting clip, volume and pitch before each play.
 */
#include "game/framework/audio/SimpleAudioEvent.h"

EMBER_DEFINE_TYPE(SimpleAudioEvent)

void SimpleAudioEvent::Describe(ember::TypeBuilder<SimpleAudioEvent>& type) {
    EMBER_FIELD(type, Editor, Clip, "the clip played");
    EMBER_FIELD(type, Editor, Volume, "the play's volume, 0 (silent) to 1 (full)");
    EMBER_FIELD(type, Editor, Pitch, "the play's pitch, as times the clip's speed (1: as recorded)");
}

void SimpleAudioEvent::Play(ember::AudioSource* source) {
    ember::AudioClip* clip = Clip.Get();
    // Tested before the source is looked at, so without a clip even a null source raises no error.
    if (!clip) return;
    ember::AudioSource& target = *ember::Ref<ember::AudioSource>(source);
    target.SetClip(clip);
    target.SetVolume(Volume);
    target.SetPitch(Pitch);
    target.Play();
}
