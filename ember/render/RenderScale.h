// RenderScale: the share of the window's width and height that the world is drawn at before it is stretched to fill
// the window (the UI is always drawn at full size). Fixed, or automatic: never more pixels than a budget, lowered
// while frames run over their time and raised again while they have time to spare, a step at a time, so a weak GPU
// behind a dense phone screen keeps its frame rate by drawing fewer pixels.
#pragma once

namespace ember {

class RenderScale {
public:
    static constexpr float kMinimum = 0.3f;

    static RenderScale Fixed(float scale);
    static RenderScale Automatic(double frameSeconds, double maxPixels);

    float current() const { return scale_; }
    bool automatic() const { return automatic_; }
    // After each frame: the time since the frame before and the window's size in pixels. Returns the scale for the
    // next frame.
    float Next(double frameSeconds, int width, int height);

private:
    // Frames averaged before each step.
    static constexpr int kWindow = 30;

    float scale_ = 1.0f;
    bool automatic_ = false;
    double budget_ = 0;
    double maxPixels_ = 0;
    double sum_ = 0;
    int frames_ = 0;
};

} // namespace ember
