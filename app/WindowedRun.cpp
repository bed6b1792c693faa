#include "app/WindowedRun.h"

#include "ember/audio/AudioOutput.h"
#include "ember/camera/Screen.h"
#include "ember/core/Application.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/WindowInput.h"
#include "ember/platform/Display.h"
#include "ember/platform/FrameLoop.h"
#include "ember/render/RenderScale.h"
#include "ember/render/Renderer.h"
#include "ember/render/SceneRenderer.h"
#include "ember/render/Screenshot.h"
#include "ember/render/Window.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = ember::FrameLoop::Clock;

// While in the background the game neither steps nor draws; this is how often it looks for the way back.
constexpr auto kBackgroundPoll = std::chrono::milliseconds(50);
constexpr auto kRetryWait = std::chrono::milliseconds(250);

// An --fps on the command line is the player's word; otherwise the game's own target, if it set one.
int FrameRate(const Options& options) {
    const int target = ember::Application::targetFrameRate();
    return options.fpsGiven || target <= 0 ? options.fps : target;
}

void UseDrawableSize(const ember::Window& window) {
    const glm::ivec2 size = window.DrawableSize();
    // Some systems shrink a minimised window to nothing; the game keeps the last size it could draw at.
    if (size.x > 0 && size.y > 0) ember::Screen::SetResolution(size.x, size.y);
}

struct EventState {
    bool quit = false;
    bool background = false;
    bool pointerDown = false;
    std::vector<int> fingersDown;
};

// A finger held while the game leaves the screen never lifts as far as the game can tell.
void CancelHeld(EventState& state) {
    if (state.pointerDown) ember::Input::FeedCancel(ember::WindowInput::kMousePointer);
    state.pointerDown = false;
    for (const int finger : state.fingersDown) ember::Input::FeedCancel(finger);
    state.fingersDown.clear();
}

void HandleFinger(const ember::WindowEvent& event, const ember::Renderer& renderer, EventState& state) {
    using Kind = ember::WindowEvent::Kind;
    auto held = std::find(state.fingersDown.begin(), state.fingersDown.end(), event.finger);
    if (event.kind == Kind::PointerDown) {
        // A touch on a GUI control is the control's, not a touch on the game.
        if (renderer.GuiHasPointer() || held != state.fingersDown.end()) return;
        state.fingersDown.push_back(event.finger);
    } else if (held == state.fingersDown.end()) {
        return;
    } else if (event.kind == Kind::PointerUp) {
        state.fingersDown.erase(held);
    }
    ember::Input::FeedPointer(event.finger, event.position.x, event.position.y, event.kind != Kind::PointerUp);
}

std::unique_ptr<ember::Window> NewWindow(const Options& options) {
    return std::make_unique<ember::Window>("Meltfire", options.windowWidth, options.windowHeight);
}

// The window, what draws into it and the loop's clock.
float scaleInUse = 1.0f;

// What the browser shades at most: a third of a phone's 1080 x 2340 canvas, a frame the weakest phone GPUs fill in
// time.
constexpr double kBrowserPixels = 1.0e6;

ember::RenderScale ScaleFor(const Options& options) {
    if (options.renderScale > 0) return ember::RenderScale::Fixed(options.renderScale);
#ifdef __EMSCRIPTEN__
    return ember::RenderScale::Automatic(1.0 / 60, kBrowserPixels);
#else
    return ember::RenderScale::Fixed(1.0f);
#endif
}

struct Session {
    Session(std::unique_ptr<ember::Window> opened, const Options& options)
        : owned(std::move(opened)), window(*owned), renderer(window), scale(ScaleFor(options)) {}

    std::unique_ptr<ember::Window> owned;
    ember::Window& window;
    ember::Renderer renderer;
    ember::RenderScale scale;
    ember::SceneRenderer scene;
    EventState state;
    Clock::time_point last = Clock::now();
    Clock::time_point next = last;
};

void Handle(const ember::WindowEvent& event, const ember::Window& window, const ember::Renderer& renderer,
            EventState& state) {
    using Kind = ember::WindowEvent::Kind;
    const int mouse = ember::WindowInput::kMousePointer;
    const bool pointer =
        event.kind == Kind::PointerDown || event.kind == Kind::PointerMove || event.kind == Kind::PointerUp;
    if (pointer && event.finger != ember::WindowEvent::kMouse) return HandleFinger(event, renderer, state);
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
        CancelHeld(state);
        state.background = true;
        return;
    case Kind::Foreground: state.background = false; return;
    case Kind::Resized: UseDrawableSize(window); return;
    case Kind::Key: ember::Input::FeedKey(event.key, event.down); return;
    }
    ember::Input::FeedPointer(mouse, event.position.x, event.position.y, state.pointerDown);
}

// Two seconds of frames at the usual pace.
constexpr int kStatsFrames = 120;

void PrintStats(const ember::RenderStats& stats) {
    std::string line = fmt::format("stats: {} frames at {}x{}, {} timed:", stats.frames, stats.sceneWidth,
                                   stats.sceneHeight, stats.gpuTimed ? "GPU" : "CPU");
    for (int pass = 0; pass < ember::RenderStats::kPassCount; ++pass)
        line += fmt::format(" {} {:.2f}", ember::RenderStats::kPassNames[pass], stats.milliseconds[pass]);
    line += fmt::format(" = {:.2f} ms a frame; shadow map drawn in {} of {} frames, {:.0f} texels a frame",
                        stats.total(), stats.shadowRedraws, stats.frames, stats.shadowTexels);
    std::fprintf(stderr, "%s\n", line.c_str());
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

float RenderScaleInUse() { return scaleInUse; }

std::unique_ptr<ember::Window> OpenWindow(const Options& options) {
    const bool fallback = ember::Display::HeadlessFallback();
    // Only a named desktop display is worth a second try; a page's canvas would answer the same.
    const int attempts = fallback && ember::Display::Named() ? 2 : 1;
    std::string reason;
    for (int attempt = 1;; ++attempt) {
        try {
            return NewWindow(options);
        } catch (const std::runtime_error& e) {
            reason = e.what();
        }
        if (attempt == attempts) break;
        // A moment for a busy display to take the next connection.
        std::this_thread::sleep_for(kRetryWait);
    }
    if (fallback)
        std::fprintf(stderr, "meltfire: cannot open a window: %s; playing headless\n", reason.c_str());
    else
        std::fprintf(stderr, "meltfire: cannot draw: %s\n", reason.c_str());
    return nullptr;
}

int RunWindowed(const Options& options, std::unique_ptr<ember::Window> window, ember::World& world,
                const std::function<double(double)>& frameSeconds, const std::function<void()>& betweenFrames,
                int& played, const std::function<int(int)>& finish) {
    // A screenshot is the same picture with or without a screen, so it never depends on one, and it is silent; it
    // steps the fixed frame time of a headless run, unpaced, so the same seed draws the same picture.
    const bool screenshot = !options.screenshot.empty();
    if (screenshot) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    const int frames = screenshot ? std::max(options.frames, 1) : options.frames;
    try {
        // Owned by the frames: in the browser they outlive this call.
        auto run = std::make_shared<Session>(window ? std::move(window) : NewWindow(options), options);
        UseDrawableSize(run->window);
        run->renderer.SetStatsEnabled(options.stats);
        run->renderer.SetRenderScale(run->scale.current());
        // The sound device opens now, so a machine without one says so at the start rather than at the first sound.
        if (!screenshot) ember::AudioOutput::Current();
        played = 0;
        const auto frame = [run, &options, &world, frameSeconds, betweenFrames, &played, screenshot, frames] {
            Session& r = *run;
            if (frames != 0 && played >= frames) return false;
            for (const ember::WindowEvent& event : r.window.PumpEvents()) Handle(event, r.window, r.renderer, r.state);
            if (r.state.quit || ember::Application::quitRequested()) return false;
            if (r.state.background) {
                ember::FrameLoop::WaitUntil(Clock::now() + kBackgroundPoll);
                // Time spent away is not game time.
                r.last = r.next = Clock::now();
                return true;
            }

            const Clock::time_point now = Clock::now();
            world.Step(
                frameSeconds(screenshot ? 1.0 / options.fps : std::chrono::duration<double>(now - r.last).count()));
            scaleInUse = r.scale.Next(std::chrono::duration<double>(now - r.last).count(), r.window.DrawableSize().x,
                                      r.window.DrawableSize().y);
            r.renderer.SetRenderScale(scaleInUse);
            r.last = now;

            r.renderer.BeginGui();
            r.scene.DrawGui();
            r.renderer.Draw(r.scene.Fill());
            ++played;
            if (options.stats && played % kStatsFrames == 0) PrintStats(r.renderer.TakeStats());
            r.window.SwapBuffers();
            betweenFrames();
            if (screenshot) return true;

            r.next +=
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / FrameRate(options)));
            // A frame that ran long starts the next one at once instead of hurrying to catch up.
            if (r.next < Clock::now()) r.next = Clock::now();
            ember::FrameLoop::WaitUntil(r.next);
            return true;
        };
        return ember::FrameLoop::Run(frame, [run, &options, finish, screenshot] {
            return finish(screenshot ? WriteScreenshot(options.screenshot, run->window, run->renderer, run->scene) : 0);
        });
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "meltfire: cannot draw: %s\n", e.what());
        return finish(1);
    }
}
