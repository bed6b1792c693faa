/*
 * Brings up SDL video, a window and a GL context in that order, and takes them down in reverse
 * through Release, which both the destructor and the constructor's failure paths use. After that,
 * PumpEvents drains SDL's queue once per call: each event goes to the hook, then to Translate,
 * which appends to the shared `events` list. Translate leans on ToPixels for mouse positions,
 * FingerSlot for touches and SetBackground for visibility, and the last two keep state from one
 * call to the next.
 */
#include "ember/render/Window.h"

#include "ember/platform/Display.h"
#include "ember/platform/Gl.h"
#include "ember/platform/GlFlavour.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace ember {

namespace {

// Both named drivers run without showing anything, so ending up on one counts as a failure unless
// offscreen was asked for. SDL answers null when no video driver is running.
bool IsRealDriver(const char* driver) {
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// Goes by the letter the layout gives a key, not by its place: on an AZERTY keyboard SDLK_q sits
// where QWERTY has A. Keys that give nullopt produce no WindowEvent.
std::optional<KeyCode> KeyOf(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_q: return KeyCode::Q;
    case SDLK_r: return KeyCode::R;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    default: return std::nullopt;
    }
}

} // namespace

Window::Window(const std::string& title, int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument(fmt::format("size {} x {} is not positive", width, height));
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    // Only this exact value counts; a list of drivers that merely includes offscreen still needs a
    // display.
    offscreen = requested != nullptr && std::string_view(requested) == "offscreen";
    std::string drivers = requested != nullptr ? requested : "";
    if (!offscreen && !Display::Named())
        throw std::runtime_error("no display is named (DISPLAY and WAYLAND_DISPLAY are unset)");
    // A driver named in the environment is left as it is; the hint only fills in when none was
    // chosen.
    if (!offscreen && drivers.empty()) {
        // Left to itself SDL falls back to its offscreen driver when the display's will not start, and the game would
        // play on unseen.
        drivers = Display::VideoDrivers();
        if (!drivers.empty()) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
            overrodeDriver = true;
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // The message is copied before Release, whose own SDL calls could replace it. Release has
        // to be called by hand on each failure from here on, because a constructor that throws
        // does not run its destructor.
        const std::string reason = SDL_GetError();
        Release();
        throw std::runtime_error(fmt::format("{}: {}", drivers.empty() ? "SDL video does not start" : drivers, reason));
    }
    videoStarted = true;
    if (!offscreen && !IsRealDriver(SDL_GetCurrentVideoDriver())) {
        const std::string driver = SDL_GetCurrentVideoDriver();
        Release();
        throw std::runtime_error(fmt::format("SDL video runs on its {} driver, which shows nothing", driver));
    }
    const GlFlavour& gl = GlFlavour::Current();
    // SDL reads these attributes when it creates the window and the context, so they must all be
    // set before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gl.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl.minor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gl.embedded ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    if (!gl.embedded) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        const std::string reason = SDL_GetError();
        Release();
        throw std::runtime_error(
            fmt::format("cannot open a {} x {} {}window: {}", width, height, offscreen ? "offscreen " : "", reason));
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        const std::string reason = SDL_GetError();
        Release();
        throw std::runtime_error(fmt::format("no {} context: {}", gl.name, reason));
    }
    SDL_GL_MakeCurrent(window, context);
    const int version = GlFlavour::ContextVersion();
    // Versions are compared as major * 10 + minor: if 3.3 is needed, a 3.2 context gives 32 < 33
    // and is refused, and the message splits 32 back into 3 and 2.
    if (version < gl.major * 10 + gl.minor) {
        Release();
        throw std::runtime_error(
            fmt::format("{} is needed, the context offers {}.{}", gl.name, version / 10, version % 10));
    }
    SDL_GL_SetSwapInterval(0);
}

Window::~Window() { Release(); }

// Undoes however much of the constructor has run: each step has its own pointer or flag, cleared
// here so that a second call does nothing. The context goes before its window and the window
// before the video subsystem. The driver hint is reset last, so it does not bind a later start of
// SDL video.
void Window::Release() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted = false;
    if (overrodeDriver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    overrodeDriver = false;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size(0);
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window);
    // An offscreen surface is a pbuffer, whose swap does nothing: unflushed, the driver keeps every frame's
    // commands and grows without bound.
    if (offscreen) glFlush();
}

// SDL reports the hiding as a window event, so the next PumpEvents yields a Background event, and
// Show a Foreground one.
void Window::Hide() { SDL_HideWindow(window); }

void Window::Show() { SDL_ShowWindow(window); }

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window, context); }

void Window::SetSdlEventHook(std::function<void(const SDL_Event&)> hook) { sdlEventHook = std::move(hook); }

const std::vector<WindowEvent>& Window::PumpEvents() {
    events.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The hook only watches: whatever it does with an event, Translate still gets it.
        if (sdlEventHook) sdlEventHook(event);
        Translate(event);
    }
    return events;
}

glm::vec2 Window::ToPixels(int x, int y) const {
    // SDL reports points from the top-left; the engine counts pixels from the bottom-left, at pixel centres.
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(window, &pointsWide, &pointsHigh);
    const glm::ivec2 pixels = DrawableSize();
    // Points and pixels differ on high-DPI screens. With 540 x 960 points on 1080 x 1920 pixels
    // both scales are 2, and the top-left point (0, 0) becomes (1, 1919). A window side of zero
    // gives a scale of 1 instead of a division by zero.
    const float scaleX = pointsWide > 0 ? static_cast<float>(pixels.x) / pointsWide : 1.0f;
    const float scaleY = pointsHigh > 0 ? static_cast<float>(pixels.y) / pointsHigh : 1.0f;
    return {(x + 0.5f) * scaleX, pixels.y - (y + 0.5f) * scaleY};
}

void Window::SetBackground(bool background) {
    // Mobile systems announce a change twice (will and did), desktops by minimising: report each change once.
    if (background == inBackground) return;
    // Starts out false, so the shown event of a newly opened window reports nothing.
    inBackground = background;
    events.push_back({background ? WindowEvent::Kind::Background : WindowEvent::Kind::Foreground});
}

int Window::FingerSlot(std::int64_t fingerId, WindowEvent::Kind kind) {
    // The system's finger ids are arbitrary numbers; the game's are small and reused, lowest free first.
    auto slot = std::find(fingers.begin(), fingers.end(), fingerId);
    // A finger that already holds a slot keeps it. With ids 70 and 71 in slots 0 and 1, lifting 70
    // frees slot 0; a new id 95 then takes 0 while 71 stays at 1.
    if (kind == WindowEvent::Kind::PointerDown && slot == fingers.end()) {
        slot = std::find(fingers.begin(), fingers.end(), kNoFinger);
        // insert may move the vector's storage, so the search's iterator is replaced by the one it
        // returns.
        if (slot == fingers.end()) slot = fingers.insert(fingers.end(), fingerId);
        *slot = fingerId;
    }
    // A move or lift of a finger that never landed ends here, and Translate drops it.
    if (slot == fingers.end()) return -1;
    const int index = static_cast<int>(slot - fingers.begin());
    // The index is taken before the slot is freed, so the PointerUp event still carries the
    // finger's number.
    if (kind == WindowEvent::Kind::PointerUp) *slot = kNoFinger;
    return index;
}

void Window::Translate(const SDL_Event& event) {
    using Kind = WindowEvent::Kind;
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: events.push_back({Kind::Quit}); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: SetBackground(true); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: SetBackground(false); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // A touch screen's first finger also moves the mouse; the finger events already tell it.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
            events.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                              ToPixels(event.button.x, event.button.y)});
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // A held key's repeats are not new presses.
        if (event.key.repeat == 0)
            if (const auto key = KeyOf(event.key.keysym.sym))
                events.push_back({Kind::Key, {}, {}, *key, event.type == SDL_KEYDOWN});
        break;
    case SDL_MOUSEMOTION:
        // Moves are reported whether or not a button is held. Mouse events leave `finger` at
        // kMouse.
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            events.push_back({Kind::PointerMove, ToPixels(event.motion.x, event.motion.y)});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const Kind kind = event.type == SDL_FINGERDOWN ? Kind::PointerDown
                          : event.type == SDL_FINGERUP ? Kind::PointerUp
                                                       : Kind::PointerMove;
        const int finger = FingerSlot(event.tfinger.fingerId, kind);
        if (finger < 0) break;
        const glm::vec2 pixels = DrawableSize();
        // Fingers come in fractions of the window from the top-left.
        WindowEvent touch{kind, {event.tfinger.x * pixels.x, pixels.y * (1.0f - event.tfinger.y)}};
        touch.finger = finger;
        events.push_back(touch);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        // Asks for the drawable size because the event's own numbers are in points.
        case SDL_WINDOWEVENT_SIZE_CHANGED: events.push_back({Kind::Resized, {}, DrawableSize()}); break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: SetBackground(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: SetBackground(false); break;
        // Display decides whether losing the focus counts as leaving the screen; where it does
        // not, the event is ignored.
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (Display::FocusLossIsBackground()) SetBackground(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (Display::FocusLossIsBackground()) SetBackground(false);
            break;
        default: break;
        }
        break;
    default: break;
    }
}

} // namespace ember
