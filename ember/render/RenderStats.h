// RenderStats: what drawing cost over some frames, pass by pass, and how many pixels the scene was shaded at.
#pragma once

#include <array>

namespace ember {

struct RenderStats {
    enum Pass { Shadow, Opaque, Particles, Ui, kPassCount };
    static constexpr const char* kPassNames[kPassCount] = {"shadow", "opaque", "particles", "ui"};

    std::array<double, kPassCount> milliseconds{}; // a frame's average per pass
    int frames = 0;
    bool gpuTimed = false;   // timer queries; otherwise CPU time waiting for each pass to finish
    int shadowRedraws = 0;   // frames that drew any of the shadow map again
    double shadowTexels = 0; // texels of the shadow map drawn again, a frame's average
    int sceneWidth = 0;      // pixels the world was shaded at, before scaling to the window
    int sceneHeight = 0;

    double total() const {
        double sum = 0;
        for (const double ms : milliseconds) sum += ms;
        return sum;
    }
};

} // namespace ember
