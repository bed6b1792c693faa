// Window: the SDL2 window and its OpenGL 3.3 core context, loaded through libepoxy. Portrait 540 x 960 points by
// default, resizable, high-DPI aware: drawing uses the drawable size in pixels. With SDL_VIDEODRIVER=offscreen the
// window is an offscreen EGL surface (Mesa's software GL on a machine without a GPU), so screenshots and tests draw
// real pixels; otherwise it is a window on the display the environment names, or none at all: never one that SDL
// quietly moved offscreen when the display would not open. Vsync is off: the engine paces frames itself.
// Only one thread, the one that created the window, may use it or its GL context.
#pragma once

#include "ember/render/WindowEvent.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace ember {

class Window {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Throws std::invalid_argument for a size that is not positive and std::runtime_error, saying why, when no
    // display is named, SDL's video will not start on it, or no window or OpenGL 3.3 core context can be made.
    explicit Window(const std::string& title, int width = kDefaultWidth, int height = kDefaultHeight);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool Offscreen() const { return offscreen; }
    glm::ivec2 DrawableSize() const;

    // Takes the window off the screen and back, as a tool does while another window of its own is up.
    void Hide();
    void Show();
    // Makes this window's context the current one again, after another window's has been.
    void MakeCurrent();

    // Reads every pending event; the list stays valid until the next call.
    const std::vector<WindowEvent>& PumpEvents();
    void SwapBuffers();

    SDL_Window* Handle() const { return window; }
    void* GlContext() const { return context; }
    // Sees every SDL event before it is translated; the GUI layer takes its input from here.
    void SetSdlEventHook(std::function<void(const SDL_Event&)> hook);

private:
    void Translate(const SDL_Event& event);
    glm::vec2 ToPixels(int x, int y) const;
    void SetBackground(bool background);
    // The small id of a touch-screen finger, claimed when it lands and freed when it lifts; -1 for one not down.
    int FingerSlot(std::int64_t fingerId, WindowEvent::Kind kind);
    void Release();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool offscreen = false;
    bool videoStarted = false;
    bool overrodeDriver = false;
    bool inBackground = false;
    std::vector<WindowEvent> events;
    static constexpr std::int64_t kNoFinger = -1;
    std::vector<std::int64_t> fingers; // system finger id per slot, kNoFinger where free
    std::function<void(const SDL_Event&)> sdlEventHook;
};

} // namespace ember
