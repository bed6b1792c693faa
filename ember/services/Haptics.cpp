/*
 * Turns a requested impact into a fixed rumble pulse on the first game controller SDL manages to
 * open. Play counts the request first, then asks Controller for a device; Controller keeps one
 * open handle between pulses and searches again once that device is gone.
 */
#include "ember/services/Haptics.h"

#include "ember/core/World.h"

#include <SDL.h>

namespace ember {

namespace {

struct Pulse {
    Uint16 lowFrequency;
    Uint16 highFrequency;
    Uint32 milliseconds;
};

constexpr Pulse kLight{0x2000, 0x5000, 20};
constexpr Pulse kMedium{0x6000, 0x9000, 40};

} // namespace

Haptics& Haptics::Current() { return World::Current().Service<Haptics>(); }

Haptics::~Haptics() {
    if (controller_) SDL_GameControllerClose(controller_);
}

_SDL_GameController* Haptics::Controller() {
    // Controllers come and go; only SDL's own start-up of the subsystem (by the window) makes them visible.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return nullptr;
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
    // The handle of an unplugged controller stays open until closed here; clearing it lets the
    // search below start afresh.
    if (controller_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller_ = SDL_GameControllerOpen(i);
        if (controller_) break;
    }
    return controller_;
}

void Haptics::Play(Impact impact) {
    if (!active_) return;
    const Pulse& pulse = impact == Impact::Light ? kLight : kMedium;
    (impact == Impact::Light ? lightCount_ : mediumCount_)++;
    // SDL returns 0 on success, so a controller without rumble raises the impact count alone.
    if (SDL_GameController* controller = Controller())
        if (SDL_GameControllerRumble(controller, pulse.lowFrequency, pulse.highFrequency, pulse.milliseconds) == 0)
            ++rumbleCount_;
}

} // namespace ember
