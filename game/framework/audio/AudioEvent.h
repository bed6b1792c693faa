// AudioEvent: a sound effect described as a data asset: it knows what to play and how, and plays itself on the
// source it is handed. Play can be wired from content; a missing source fails with NullReferenceError.
#pragma once

#include "ember/audio/AudioSource.h"
#include "ember/core/Asset.h"

class AudioEvent : public ember::Asset {
    EMBER_TYPE(AudioEvent, ember::Asset)
public:
    virtual void Play(ember::AudioSource* source) = 0;
};
