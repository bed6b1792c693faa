// Fill amounts stay within 0..1, NaN is refused; alpha is the colour's fourth channel.
#include "support/Fields.h"

#include "ember/core/World.h"
#include "ember/ui/Image.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>

namespace ember {
namespace {

// Out-of-range amounts are clamped to the nearer end, 1.5 to 1 and -0.1 to 0, rather than refused.
TEST(ImageTest, FillAmountIsKeptWithinZeroAndOne) {
    testing_support::TestWorld world;
    Image& bar = world.CreateGameObject("Bar").AddComponent<Image>();
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.1f, 0.0f}, {0.0f, 0.0f}};
    for (const auto& [given, kept] : cases) {
        bar.SetFillAmount(given);
        EXPECT_EQ(bar.fillAmount(), kept) << given;
    }
    // NaN compares false with every number, so a range check alone could let it through; it has to
    // be rejected explicitly.
    EXPECT_THROW(bar.SetFillAmount(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

TEST(ImageTest, EditorFieldsCarryColourAndFillSettings) {
    testing_support::TestWorld world;
    Image& bar = world.CreateGameObject("Bar").AddComponent<Image>();
    // Fields are set by their serialized names, and the accessors must see the result: the
    // colour's 0.5 is read back as alpha.
    testing_support::SetField(bar, "color", Color(1, 0, 0, 0.5f));
    testing_support::SetField(bar, "fillMethod", Image::FillMethod::Radial);
    EXPECT_EQ(bar.alpha(), 0.5f);
    EXPECT_EQ(bar.fillMethod(), Image::FillMethod::Radial);
    // Only the fourth channel changes; the red set above stays.
    bar.SetAlpha(0.0f);
    EXPECT_EQ(bar.color(), Color(1, 0, 0, 0));
}

} // namespace
} // namespace ember
