// RandomAudioEvent: one of several clips, at a volume and a pitch drawn from ranges, so a repeated sound never
// quite repeats. Draws come from the shared generator in the order clip, volume, pitch; with no clips nothing
// plays and nothing is drawn.
#pragma once

#include "ember/audio/AudioClip.h"
#include "ember/core/Ref.h"
#include "game/framework/audio/AudioEvent.h"
#include "game/framework/audio/MinMaxRangeAttribute.h"
#include "game/framework/audio/RangedFloat.h"

#include <vector>

class RandomAudioEvent : public AudioEvent {
    EMBER_TYPE(RandomAudioEvent, AudioEvent)
public:
    void Play(ember::AudioSource* source) override;

    // The editor's slider bounds for Pitch.
    static constexpr MinMaxRangeAttribute PitchRange{0, 2};

private:
    std::vector<ember::Ref<ember::AudioClip>> Clips;
    RangedFloat Volume;
    RangedFloat Pitch;
};
