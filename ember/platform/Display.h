// Display: what the platform says about its screen before a window opens.
#pragma once

namespace ember {

class Display {
public:
    // The desktop names its display in the environment (DISPLAY, WAYLAND_DISPLAY); a page always has its canvas.
    static bool Named();
    // Whether the environment gives `variable` a value that is not empty.
    static bool InEnvironment(const char* variable);
    // A page that loses focus has gone behind another tab or app, as a phone game sent to the background; a desktop
    // window out of focus is still on screen and keeps playing.
    static bool FocusLossIsBackground();
};

} // namespace ember
