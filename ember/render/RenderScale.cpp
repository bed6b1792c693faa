/*
 * Chooses how large the world is drawn relative to the window. A fixed scale comes back unchanged;
 * an automatic one is capped by a pixel budget on each call and steps down or up once per kWindow
 * frames, by their average time.
 */
#include "ember/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace ember {

namespace {
// Over by a sixth: smaller; under by nearly a third: larger. The gap keeps it from swinging between two sizes.
constexpr double kSlow = 1.15;
constexpr double kRoom = 0.7;
constexpr float kDown = 0.85f;
constexpr float kUp = 1.1f;
} // namespace

RenderScale RenderScale::Fixed(float scale) {
    RenderScale s;
    s.scale_ = std::clamp(scale, kMinimum, 1.0f);
    return s;
}

RenderScale RenderScale::Automatic(double frameSeconds, double maxPixels) {
    RenderScale s;
    s.automatic_ = true;
    s.budget_ = frameSeconds;
    s.maxPixels_ = maxPixels;
    return s;
}

float RenderScale::Next(double frameSeconds, int width, int height) {
    if (!automatic_) return scale_;
    const double pixels = std::max(1.0, static_cast<double>(width) * height);
    // 2000 x 1000 pixels with a budget of 500,000 give sqrt(0.25) = 0.5; kMinimum wins over a
    // smaller cap.
    const float cap = std::clamp(static_cast<float>(std::sqrt(maxPixels_ / pixels)), kMinimum, 1.0f);
    scale_ = std::min(scale_, cap);
    sum_ += frameSeconds;
    if (++frames_ < kWindow) return scale_;
    const double average = sum_ / frames_;
    sum_ = 0;
    frames_ = 0;
    if (average > budget_ * kSlow)
        scale_ = std::max(kMinimum, scale_ * kDown);
    else if (average < budget_ * kRoom)
        scale_ = std::min(cap, scale_ * kUp);
    return scale_;
}

} // namespace ember
