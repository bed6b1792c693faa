// Haptics: short vibration pulses for game feedback, light and medium, with one global switch. Where a game
// controller is connected (the window has started SDL's controller support) a pulse rumbles it. Each pulse
// played while switched on is counted, so headless runs can check the feedback; switched off, pulses are silent
// and uncounted. State lives with the world, so it lasts the run and a new world starts switched on.
#pragma once

#include "ember/core/WorldService.h"

struct _SDL_GameController;

namespace ember {

class Haptics : public WorldService {
public:
    enum class Impact { Light, Medium };

    static void LightImpact() { Current().Play(Impact::Light); }
    static void MediumImpact() { Current().Play(Impact::Medium); }
    static void SetHapticsActive(bool active) { Current().active_ = active; }
    static bool hapticsActive() { return Current().active_; }

    static int lightCount() { return Current().lightCount_; }
    static int mediumCount() { return Current().mediumCount_; }
    // Pulses that reached a controller.
    static int rumbleCount() { return Current().rumbleCount_; }

    ~Haptics() override;

private:
    static Haptics& Current();
    void Play(Impact impact);
    _SDL_GameController* Controller();

    bool active_ = true;
    int lightCount_ = 0;
    int mediumCount_ = 0;
    int rumbleCount_ = 0;
    _SDL_GameController* controller_ = nullptr;
};

} // namespace ember
