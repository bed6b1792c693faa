// The windowed (or offscreen) run: opens the window and the sound device, feeds the mouse to input as touches and
// the keys the game listens to as keys, draws every frame at the target frame rate, stands still while the game is
// away from the screen, and writes the screenshot the options ask for (drawn offscreen, silent, stepped like a
// headless run). Returns the process exit code.
#pragma once

#include "app/Options.h"
#include "ember/render/Window.h"

#include <functional>
#include <memory>

namespace ember {
class World;
}

// The game's window on the display. A failure is tried once more, as a busy display can refuse one connection and
// take the next; when neither opens, says why and returns none, and the game plays headless.
std::unique_ptr<ember::Window> OpenWindow(const Options& options);

// `window` is the one OpenWindow opened, or none for a screenshot, which draws offscreen. `frameSeconds` turns the
// time a frame took into the time to step (a replay steps its recorded ones);
// `betweenFrames` runs after each frame is shown; `played` counts the frames. `finish` is given the run's own exit
// code once the frames end and returns the program's; in the browser that is after this call has left.
int RunWindowed(const Options& options, std::unique_ptr<ember::Window> window, ember::World& world,
                const std::function<double(double)>& frameSeconds, const std::function<void()>& betweenFrames,
                int& played, const std::function<int(int)>& finish);

// The render scale the running window draws the world at (1 before any window).
float RenderScaleInUse();
