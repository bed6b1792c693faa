#include "ember/audio/AudioListener.h"

#include "ember/audio/AudioOutput.h"
#include "ember/core/Objects.h"
#include "ember/core/World.h"

namespace ember {

EMBER_DEFINE_TYPE(AudioListener)

void AudioListener::Describe(TypeBuilder<AudioListener>&) {}

bool AudioListener::anyListening() {
    for (const AudioListener* listener : FindObjectsOfType<AudioListener>())
        if (listener->isActiveAndEnabled()) return true;
    return false;
}

void AudioListener::OnEnable() {
    if (AudioOutput* output = World::Current().FindService<AudioOutput>()) output->SetHearing(anyListening());
}

void AudioListener::OnDisable() {
    if (AudioOutput* output = World::Current().FindService<AudioOutput>()) output->SetHearing(anyListening());
}

} // namespace ember
