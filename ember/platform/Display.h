// Display: what the platform says about its screen before a window opens.
#pragma once

#include <string>

namespace ember {

class Display {
public:
    // The desktop names its display in the environment (DISPLAY, WAYLAND_DISPLAY); a page always has its canvas.
    static bool Named();
    // SDL's video drivers for the displays named, as SDL_VIDEODRIVER takes them ("wayland,x11"); empty where SDL's
    // own choice always shows (a page).
    static std::string VideoDrivers();
    // Whether the environment gives `variable` a value that is not empty.
    static bool InEnvironment(const char* variable);
    // Whether a game whose window will not open can play on headless: on the desktop it can; a page has nothing to
    // play in but its canvas.
    static bool HeadlessFallback();
    // A page that loses focus has gone behind another tab or app, as a phone game sent to the background; a desktop
    // window out of focus is still on screen and keeps playing.
    static bool FocusLossIsBackground();
};

} // namespace ember
