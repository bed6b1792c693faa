/*
 * Plays a randomly picked clip on the given source, with volume and pitch drawn anew for each
 * play.
 */
#include "game/framework/audio/RandomAudioEvent.h"

#include "ember/core/Random.h"

EMBER_DEFINE_TYPE(RandomAudioEvent)

void RandomAudioEvent::Describe(ember::TypeBuilder<RandomAudioEvent>& type) {
    EMBER_FIELD(type, Editor, Clips, "the clips one is picked from at random for each play");
    EMBER_FIELD(type, Editor, Volume, "the range a play's volume is picked from, 0 (silent) to 1 (full)");
    EMBER_FIELD(type, Editor, Pitch,
                "the range a play's pitch is picked from, as times the clip's speed (1: as recorded)");
}

void RandomAudioEvent::Play(ember::AudioSource* source) {
    if (Clips.empty()) return;
    // The pick is drawn before the source is used, so a missing source still takes its draw.
    const ember::Ref<ember::AudioClip>& clip = Clips[ember::Random::Range(0, static_cast<int>(Clips.size()))];
    // Going through Ref turns a null source into an error here, before any setting is changed.
    ember::AudioSource& target = *ember::Ref<ember::AudioSource>(source);
    target.SetClip(clip.Get());
    // Volume is drawn before pitch; swapping the two would change what a given generator state
    // produces.
    target.SetVolume(ember::Random::Range(Volume.minValue, Volume.maxValue));
    target.SetPitch(ember::Random::Range(Pitch.minValue, Pitch.maxValue));
    target.Play();
}
