#include "ember/platform/Display.h"

#include <cstdlib>

namespace ember {

#ifdef __EMSCRIPTEN__

bool Display::Named() { return true; }
bool Display::FocusLossIsBackground() { return true; }

#else

namespace {

bool EnvironmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

bool Display::Named() { return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY"); }
bool Display::FocusLossIsBackground() { return false; }

#endif

} // namespace ember
