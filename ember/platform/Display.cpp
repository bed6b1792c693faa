/*
 * Answers with constants in the browser and from the environment on the desktop, where a variable
 * that is set but empty counts as unset.
 */
#include "ember/platform/Display.h"

#include <cstdlib>

namespace ember {

bool Display::InEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

#ifdef __EMSCRIPTEN__
bool Display::Named() { return true; }
bool Display::HeadlessFallback() { return false; }
bool Display::FocusLossIsBackground() { return true; }
std::string Display::VideoDrivers() { return {}; }
#else
bool Display::Named() { return InEnvironment("DISPLAY") || InEnvironment("WAYLAND_DISPLAY"); }
bool Display::HeadlessFallback() { return true; }
bool Display::FocusLossIsBackground() { return false; }

// SDL tries the list in order, so Wayland comes before X11; with neither variable set the list is
// empty.
std::string Display::VideoDrivers() {
    std::string drivers;
    if (InEnvironment("WAYLAND_DISPLAY")) drivers = "wayland";
    if (InEnvironment("DISPLAY")) drivers += drivers.empty() ? "x11" : ",x11";
    return drivers;
}
#endif

} // namespace ember
