// FrameLoop: who drives the frames. On the desktop the game's own loop runs them and paces itself; in the browser
// the page calls one frame per display refresh, and the game must never block it.
#pragma once

#include <chrono>
#include <functional>

namespace ember {

class FrameLoop {
public:
    using Clock = std::chrono::steady_clock;

    // Calls `frame` until it returns false. In the browser the call leaves at once through its callers without
    // running their destructors and never comes back: the frames may use what `frame` owns and what main() holds,
    // never a local of a function in between, whose stack space the browser reuses.
    static void Run(std::function<bool()> frame);
    // Waits for `deadline` where the game paces itself; where the display paces frames, returns at once.
    static void WaitUntil(Clock::time_point deadline);
};

} // namespace ember
