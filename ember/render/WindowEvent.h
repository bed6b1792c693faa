// WindowEvent: what the window reports to the engine each frame. Fingers of a touch screen go down, move and come up
// at positions in drawable pixels, origin at the bottom-left, y up; the mouse's left button stands in for a finger.
#pragma once

#include "ember/input/KeyCode.h"

#include <glm/vec2.hpp>

namespace ember {

struct WindowEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Quit,
        Background, // the app is going away from the screen (minimised, sent to the background): save now
        Foreground,
        Resized,
        Key // one of the keys the game listens to went down or up
    };

    Kind kind = Kind::Quit;
    glm::vec2 position{0.0f}; // pointer events
    glm::ivec2 size{0};       // Resized: the new drawable size in pixels
    KeyCode key = KeyCode::Escape;
    bool down = false;   // Key
    int finger = kMouse; // pointer events: which finger, or the mouse

    static constexpr int kMouse = -1;
};

} // namespace ember
