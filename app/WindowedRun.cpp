#include "app/WindowedRun.h"

#include "ember/camera/Screen.h"
#include "ember/core/Application.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/WindowInput.h"
#include "ember/render/Renderer.h"
#include "ember/render/SceneRenderer.h"
#include "ember/render/Screenshot.h"
#include "ember/render/Window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace meltfire {

namespace {

using Clock = std::chrono::steady_clock;

// While in the background the game neither steps nor draws; this is how often it looks for the way back.
constexpr auto kBackgroundPoll = std::chrono::milliseconds(50);

// An --fps on the command line is the player's word; otherwise the game's own target, if it set one.
int FrameRate(const Options& options) {
    const int target = ember::Application::targetFrameRate();
    return options.fpsGiven || target <= 0 ? options.fps : target;
}

void UseDrawableSize(const ember::Window& window) {
    const glm::ivec2 size = window.DrawableSize();
    ember::Screen::SetResolution(size.x, size.y);
}

struct EventState {
    bool quit = false;
    bool background = false;
    bool pointerDown = false;
};

void Handle(const ember::WindowEvent& event, const ember::Window& window, const ember::Renderer& renderer,
            EventState& state) {
    using Kind = ember::WindowEvent::Kind;
    const int mouse = ember::WindowInput::kMousePointer;
    switch (event.kind) {
    case Kind::PointerDown:
        // A click on a GUI control is the control's, not a touch on the game.
        if (renderer.GuiHasPointer()) return;
        state.pointerDown = true;
        break;
    case Kind::PointerUp: state.pointerDown = false; break;
    case Kind::PointerMove: break;
    case Kind::Quit: state.quit = true; return;
    case Kind::Background:
        // A finger held while the game leaves the screen never lifts as far as the game can tell.
        if (state.pointerDown) ember::Input::FeedCancel(mouse);
        state.pointerDown = false;
        state.background = true;
        return;
    case Kind::Foreground: state.background = false; return;
    case Kind::Resized: UseDrawableSize(window); return;
    case Kind::Key: ember::Input::FeedKey(event.key, event.down); return;
    }
    ember::Input::FeedPointer(mouse, event.position.x, event.position.y, state.pointerDown);
}

// The last frame is drawn once more, since a swapped back buffer holds nothing to read.
int WriteScreenshot(const std::string& path, const ember::Window& window, ember::Renderer& renderer,
                    ember::SceneRenderer& scene) {
    renderer.BeginGui();
    scene.DrawGui();
    renderer.Draw(scene.frame());
    try {
        ember::Screenshot::Capture(window).WritePng(path);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "meltfire: %s\n", e.what());
        return 2;
    }
    return 0;
}

} // namespace

int RunWindowed(const Options& options, ember::World& world, const std::function<double(double)>& frameSeconds,
                const std::function<void()>& betweenFrames, int& played) {
    // A screenshot is the same picture with or without a screen, so it never depends on one; it steps the fixed
    // frame time of a headless run, unpaced, so the same seed draws the same picture.
    const bool screenshot = !options.screenshot.empty();
    if (screenshot) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const int frames = screenshot ? std::max(options.frames, 1) : options.frames;
    try {
        ember::Window window("Meltfire", options.windowWidth, options.windowHeight);
        ember::Renderer renderer(window);
        ember::SceneRenderer scene;
        UseDrawableSize(window);

        EventState state;
        Clock::time_point last = Clock::now();
        Clock::time_point next = last;
        for (played = 0; frames == 0 || played < frames;) {
            for (const ember::WindowEvent& event : window.PumpEvents()) Handle(event, window, renderer, state);
            if (state.quit || ember::Application::quitRequested()) break;
            if (state.background) {
                std::this_thread::sleep_for(kBackgroundPoll);
                // Time spent away is not game time.
                last = next = Clock::now();
                continue;
            }

            const Clock::time_point now = Clock::now();
            world.Step(
                frameSeconds(screenshot ? 1.0 / options.fps : std::chrono::duration<double>(now - last).count()));
            last = now;

            renderer.BeginGui();
            scene.DrawGui();
            renderer.Draw(scene.Fill());
            ++played;
            window.SwapBuffers();
            betweenFrames();
            if (screenshot) continue;

            next +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FrameRate(options)));
            // A frame that ran long starts the next one at once instead of hurrying to catch up.
            if (next < Clock::now()) next = Clock::now();
            std::this_thread::sleep_until(next);
        }
        if (screenshot) return WriteScreenshot(options.screenshot, window, renderer, scene);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "meltfire: cannot draw: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace meltfire
