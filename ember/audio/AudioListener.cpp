#include "ember/audio/AudioListener.h"

#include "ember/audio/AudioOutput.h"
#include "ember/core/GameObject.h"
#include "ember/core/World.h"

namespace ember {

EMBER_DEFINE_TYPE(AudioListener)

void AudioListener::Describe(TypeBuilder<AudioListener>&) {}

// Every sound that plays asks, so the scene is walked in place rather than collected into a list.
bool AudioListener::anyListening() {
    bool hearing = false;
    World::Current().ForEachObject([&hearing](const GameObject& go) {
        if (hearing || !go.activeInHierarchy()) return;
        for (const auto& component : go.components())
            if (const auto* listener = dynamic_cast<const AudioListener*>(component.get());
                listener && listener->isActiveAndEnabled())
                hearing = true;
    });
    return hearing;
}

void AudioListener::OnEnable() {
    if (AudioOutput* output = World::Current().FindService<AudioOutput>()) output->SetHearing(anyListening());
}

void AudioListener::OnDisable() {
    if (AudioOutput* output = World::Current().FindService<AudioOutput>()) output->SetHearing(anyListening());
}

} // namespace ember
