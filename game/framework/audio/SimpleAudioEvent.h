// SimpleAudioEvent: always the same clip at the same volume and pitch. Without a clip it leaves the source as
// it was.
#pragma once

#include "ember/audio/AudioClip.h"
#include "ember/core/Ref.h"
#include "game/framework/audio/AudioEvent.h"

class SimpleAudioEvent : public AudioEvent {
    EMBER_TYPE(SimpleAudioEvent, AudioEvent)
public:
    void Play(ember::AudioSource* source) override;

private:
    ember::Ref<ember::AudioClip> Clip;
    float Volume{};
    float Pitch{};
};
