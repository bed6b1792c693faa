#include "ember/audio/AudioListener.h"

#include "ember/core/Objects.h"

namespace ember {

EMBER_DEFINE_TYPE(AudioListener)

void AudioListener::Describe(TypeBuilder<AudioListener>&) {}

bool AudioListener::anyListening() {
    for (const AudioListener* listener : FindObjectsOfType<AudioListener>())
        if (listener->isActiveAndEnabled()) return true;
    return false;
}

} // namespace ember
