/*
 * Keeps the screen size in a service of the current world, so each world has its own.
 */
#include "ember/input/Screen.h"

#include "ember/core/World.h"

#include <stdexcept>
#include <string>

namespace ember {

Screen& Screen::Current() { return World::Current().Service<Screen>(); }

int Screen::width() { return Current().width_; }
int Screen::height() { return Current().height_; }

void Screen::SetResolution(int width, int height) {
    // Checked before anything is stored, so a refused size leaves the old one in place.
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("screen size must be positive, got " + std::to_string(width) + " x " +
                                    std::to_string(height));
    Screen& screen = Current();
    screen.width_ = width;
    screen.height_ = height;
}

} // namespace ember
