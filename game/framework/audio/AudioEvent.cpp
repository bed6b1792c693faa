/*
 * Offers Play on the abstract base; the call reaches the derived event's override.
 */
#include "game/framework/audio/AudioEvent.h"

EMBER_DEFINE_TYPE(AudioEvent)

void AudioEvent::Describe(ember::TypeBuilder<AudioEvent>& type) { type.Method("Play", &AudioEvent::Play); }
