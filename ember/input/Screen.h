// Screen: the size in pixels of the current world's screen. The window sets it (and again on a resize);
// headless runs and tests keep the UI's reference resolution, 1080 x 1920 portrait.
#pragma once

#include "ember/core/WorldService.h"

namespace ember {

class Screen final : public WorldService {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);

private:
    static Screen& Current();

    int width_ = 1080;
    int height_ = 1920;
};

} // namespace ember
