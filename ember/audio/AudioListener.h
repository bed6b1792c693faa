// AudioListener: the ears of the scene, normally on the main camera. Game audio is heard only while an enabled
// listener stands on an active object; disabling it silences everything, sounds already playing included.
#pragma once

#include "ember/core/Behaviour.h"

namespace ember {

class AudioListener : public Behaviour {
    EMBER_TYPE(AudioListener, Behaviour)
public:
    // Whether any listener of the current world is hearing.
    static bool anyListening();

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace ember
