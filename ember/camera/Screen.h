// Screen: the size of the drawable in pixels, origin at the bottom-left, y up (the space of touches, of the
// camera's screen points and of the canvas). Headless runs keep the portrait size the game is authored for;
// the window sets the real one. Header-only so that every module that measures the screen can read it.
#pragma once

#include <stdexcept>
#include <string>

namespace ember {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Throws std::invalid_argument for a size that is not positive.
    static void SetResolution(int width, int height) {
        if (width <= 0 || height <= 0)
            throw std::invalid_argument("Screen resolution must be positive, got " + std::to_string(width) + " x " +
                                        std::to_string(height));
        width_ = width;
        height_ = height;
    }

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

} // namespace ember
