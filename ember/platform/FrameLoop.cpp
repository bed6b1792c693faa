#include "ember/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <exception>
#else
#include <thread>
#endif

#include <utility>

namespace ember {

#ifdef __EMSCRIPTEN__

namespace {

std::function<bool()> browserFrame;
std::function<int()> browserEnded;
bool firstFrameShown = false;

void BrowserFrame() {
    bool more = false;
    try {
        more = browserFrame();
    } catch (const std::exception& e) {
        // On the desktop this would leave the game's loop and end the program with the same line.
        std::fprintf(stderr, "meltfire: stopped: %s\n", e.what());
    }
    if (!more) {
        emscripten_cancel_main_loop();
        // The page tells a failure from the exit code; a game that ended well leaves its last frame standing.
        if (const int code = browserEnded()) emscripten_force_exit(code);
        return;
    }
    // The page hides its loading bar and notes the time once the game has drawn.
    if (!firstFrameShown) {
        firstFrameShown = true;
        EM_ASM(if (Module['onFirstFrame']) Module['onFirstFrame']());
    }
}

} // namespace

int FrameLoop::Run(std::function<bool()> frame, std::function<int()> ended) {
    browserFrame = std::move(frame);
    browserEnded = std::move(ended);
    emscripten_set_main_loop(BrowserFrame, 0, 1);
    return 0;
}

void FrameLoop::WaitUntil(Clock::time_point) {}

#else

int FrameLoop::Run(std::function<bool()> frame, std::function<int()> ended) {
    while (frame()) {
    }
    return ended();
}

void FrameLoop::WaitUntil(Clock::time_point deadline) { std::this_thread::sleep_until(deadline); }

#endif

} // namespace ember
