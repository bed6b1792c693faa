// The render scale: fixed as given, or stepped down while frames run over their time and up while they have room,
// within a floor and the pixel budget's ceiling.
#include "ember/render/RenderScale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ember {
namespace {

constexpr double kBudget = 1.0 / 60;

float After(RenderScale& scale, int frames, double seconds, int width = 1080, int height = 2340) {
    float s = scale.current();
    for (int i = 0; i < frames; ++i) s = scale.Next(seconds, width, height);
    return s;
}

TEST(RenderScaleTest, AFixedScaleStaysWithinItsBounds) {
    RenderScale fixed = RenderScale::Fixed(0.6f);
    EXPECT_FLOAT_EQ(After(fixed, 100, 1.0), 0.6f);
    EXPECT_FLOAT_EQ(RenderScale::Fixed(3.0f).current(), 1.0f);
    EXPECT_FLOAT_EQ(RenderScale::Fixed(0.0f).current(), RenderScale::kMinimum);
}

TEST(RenderScaleTest, AnAutomaticScaleKeepsUnderItsPixelsAndFollowsTheFrameTime) {
    RenderScale scale = RenderScale::Automatic(kBudget, 1.0e6);
    // A phone canvas of 2.5 million pixels: never more than a million shaded.
    const float cap = static_cast<float>(std::sqrt(1.0e6 / (1080.0 * 2340.0)));
    EXPECT_FLOAT_EQ(scale.Next(kBudget, 1080, 2340), cap);
    const float slow = After(scale, 30, kBudget * 2);
    EXPECT_LT(slow, cap) << "frames over their time draw fewer pixels";
    EXPECT_FLOAT_EQ(After(scale, 30 * 40, kBudget * 2), RenderScale::kMinimum) << "down to the floor, no further";
    EXPECT_FLOAT_EQ(After(scale, 30 * 3, kBudget), RenderScale::kMinimum) << "a frame on time changes nothing";
    EXPECT_GT(After(scale, 30, kBudget * 0.5), RenderScale::kMinimum) << "room to spare draws more";
    EXPECT_FLOAT_EQ(After(scale, 30 * 40, kBudget * 0.5), cap) << "up to the pixel budget, no further";
    EXPECT_GT(After(scale, 30, kBudget * 0.5, 540, 960), cap) << "a smaller window may grow";
    EXPECT_FLOAT_EQ(After(scale, 30 * 40, kBudget * 0.5, 540, 960), 1.0f);
}

} // namespace
} // namespace ember
