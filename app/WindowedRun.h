// The windowed (or offscreen) run: opens the window, feeds the mouse to input as touches, draws every frame at
// the target frame rate, and writes the screenshot the options ask for. Returns the process exit code.
#pragma once

#include "app/Options.h"

namespace ember {
class World;
}

namespace meltfire {

int RunWindowed(const Options& options, ember::World& world);

} // namespace meltfire
