// The windowed (or offscreen) run: opens the window, feeds the mouse to input as touches, draws every frame at
// the target frame rate, stands still while the game is away from the screen, and writes the screenshot the
// options ask for (drawn offscreen, stepped like a headless run). Returns the process exit code.
#pragma once

#include "app/Options.h"

namespace ember {
class World;
}

namespace meltfire {

int RunWindowed(const Options& options, ember::World& world);

} // namespace meltfire
