// FrameLoop: who drives the frames. On the desktop the game's own loop runs them and paces itself; in the browser
// the page calls one frame per display refresh, and the game must never block it.
#pragma once

#include <chrono>
#include <functional>

namespace ember {

class FrameLoop {
public:
    using Clock = std::chrono::steady_clock;

    // Calls `frame` until it returns false, then `ended`, whose result is the program's exit code. On the desktop
    // the call returns it; in the browser the call leaves at once through its callers without running their
    // destructors and never comes back, and a failing code ends the program when the frames end. The frames and
    // `ended` may use what they own and what main() holds, never a local of a function in between, whose stack
    // space the browser reuses.
    static int Run(std::function<bool()> frame, std::function<int()> ended);
    // Waits for `deadline` where the game paces itself; where the display paces frames, returns at once.
    static void WaitUntil(Clock::time_point deadline);
};

} // namespace ember
