/*
 * Checks the easing curves at known points and at both ends, the names in their enum table, and
 * the default ease that new tweens take. The curve tests call EaseValue directly; the last one
 * runs two tweens in a test world.
 */
#include "ember/tween/Ease.h"
#include "ember/core/World.h"
#include "ember/tween/Tweens.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

// Used to label failures as well as to test the table itself; an ease missing from the table reads
// as "unnamed".
std::string NameOf(Ease ease) {
    for (const auto& named : EnumNames<Ease>::names)
        if (named.value == ease) return named.name;
    return "unnamed";
}

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

// The expected values come from the usual formulas: OutQuint at 0.2 is 1 - 0.8^5 = 0.67232, and
// InOutQuart at 0.25 is 8 * 0.25^4 = 0.03125.
TEST(Ease, ValuesAtKnownPoints) {
    const EasePoint points[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::Linear, 0.8f, 0.8f},          {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::OutQuint, 0.2f, 0.67232f},    {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InOutQuart, 0.5f, 0.5f},   {Ease::InOutQuart, 0.75f, 0.96875f}, {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::OutBounce, 1 / 2.75f, 1.f},   {Ease::InOutCubic, 0.25f, 0.0625f},
    };
    for (const EasePoint& p : points)
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << NameOf(p.ease) << " at " << p.t;
}

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (const auto& named : EnumNames<Ease>::names) {
        EXPECT_EQ(EaseValue(named.value, 0.f), 0.f) << named.name;
        EXPECT_EQ(EaseValue(named.value, 1.f), 1.f) << named.name;
        // Close to the end the curve must already be near 1, so one that merely snaps to 1 at the
        // last moment fails.
        EXPECT_NEAR(EaseValue(named.value, 0.999f), 1.f, 0.05f) << named.name;
    }
}

TEST(Ease, UsualNamesReadAsTheirEases) {
    EXPECT_EQ(NameOf(Ease::OutQuint), "OutQuint");
    EXPECT_EQ(NameOf(Ease::InOutQuart), "InOutQuart");
    EXPECT_EQ(NameOf(Ease::Linear), "Linear");
}

TEST(Ease, TheDefaultIsOutQuadAndConfigurable) {
    testing_support::TestWorld world;
    float a = 0, b = 0;
    Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.f, 1.f);
    // A tween takes the default when it is made: a keeps OutQuad although it has not stepped yet.
    // Halfway through, a is at 1 - 0.5^2 = 0.75 and b at 0.5.
    Tweens::SetDefaultEase(Ease::Linear);
    Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.f, 1.f);
    for (int i = 0; i < 5; ++i) world.Step(0.1);
    EXPECT_NEAR(a, 0.75f, 1e-5f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_EQ(Tweens::defaultEase(), Ease::Linear);
}

} // namespace
} // namespace ember
