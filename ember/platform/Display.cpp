/*
 * Answers questions about the screen by build: fixed answers in the browser, environment variables
 * on the desktop, where a variable set to nothing counts as absent.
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
bool Display::FocusLossIsBackground() { return true; }
#else
bool Display::Named() { return InEnvironment("DISPLAY") || InEnvironment("WAYLAND_DISPLAY"); }
bool Display::FocusLossIsBackground() { return false; }
#endif

} // namespace ember
