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
        return;
    }
    // The page hides its loading bar and notes the time once the game has drawn.
    if (!firstFrameShown) {
        firstFrameShown = true;
        EM_ASM(if (Module['onFirstFrame']) Module['onFirstFrame']());
    }
}

} // namespace

void FrameLoop::Run(std::function<bool()> frame) {
    browserFrame = std::move(frame);
    emscripten_set_main_loop(BrowserFrame, 0, 1);
}

void FrameLoop::WaitUntil(Clock::time_point) {}

#else

void FrameLoop::Run(std::function<bool()> frame) {
    while (frame()) {
    }
}

void FrameLoop::WaitUntil(Clock::time_point deadline) { std::this_thread::sleep_until(deadline); }

#endif

} // namespace ember
