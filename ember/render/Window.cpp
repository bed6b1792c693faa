#include "ember/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace ember {

namespace {

constexpr int kGlMajor = 3;
constexpr int kGlMinor = 3;

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

bool IsRealDriver(const char* driver) {
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

} // namespace

bool Window::DisplayAvailable() {
    if (!EnvironmentSet("DISPLAY") && !EnvironmentSet("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const bool real = IsRealDriver(SDL_GetCurrentVideoDriver());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return real;
}

Window::Window(const std::string& title, int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument(fmt::format("Window: size {} x {} is not positive", width, height));
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    offscreen = (requested != nullptr && std::string_view(requested) == "offscreen") || !DisplayAvailable();
    if (offscreen) {
        // The environment may name a driver without GL (dummy); offscreen is the one that draws without a screen.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        overrodeDriver = true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string reason = SDL_GetError();
        Release();
        throw std::runtime_error(fmt::format("Window: SDL video does not start: {}", reason));
    }
    videoStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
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
        throw std::runtime_error(fmt::format("Window: cannot open a {} x {} {}window: {}", width, height,
                                             offscreen ? "offscreen " : "", reason));
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        const std::string reason = SDL_GetError();
        Release();
        throw std::runtime_error(fmt::format("Window: no OpenGL {}.{} core context: {}", kGlMajor, kGlMinor, reason));
    }
    SDL_GL_MakeCurrent(window, context);
    const int version = epoxy_gl_version();
    if (version < kGlMajor * 10 + kGlMinor) {
        Release();
        throw std::runtime_error(fmt::format("Window: OpenGL {}.{} core is needed, the context offers {}.{}", kGlMajor,
                                             kGlMinor, version / 10, version % 10));
    }
    SDL_GL_SetSwapInterval(0);
}

Window::~Window() { Release(); }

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

void Window::SetSdlEventHook(std::function<void(const SDL_Event&)> hook) { sdlEventHook = std::move(hook); }

const std::vector<WindowEvent>& Window::PumpEvents() {
    events.clear();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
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
    const float scaleX = pointsWide > 0 ? static_cast<float>(pixels.x) / pointsWide : 1.0f;
    const float scaleY = pointsHigh > 0 ? static_cast<float>(pixels.y) / pointsHigh : 1.0f;
    return {(x + 0.5f) * scaleX, pixels.y - (y + 0.5f) * scaleY};
}

void Window::SetBackground(bool background) {
    // Mobile systems announce a change twice (will and did), desktops by minimising: report each change once.
    if (background == inBackground) return;
    inBackground = background;
    events.push_back({background ? WindowEvent::Kind::Background : WindowEvent::Kind::Foreground});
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
        if (event.button.button == SDL_BUTTON_LEFT)
            events.push_back({event.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp,
                              ToPixels(event.button.x, event.button.y)});
        break;
    case SDL_MOUSEMOTION: events.push_back({Kind::PointerMove, ToPixels(event.motion.x, event.motion.y)}); break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: events.push_back({Kind::Resized, {}, DrawableSize()}); break;
        case SDL_WINDOWEVENT_MINIMIZED: SetBackground(true); break;
        case SDL_WINDOWEVENT_RESTORED: SetBackground(false); break;
        default: break;
        }
        break;
    default: break;
    }
}

} // namespace ember
