// The shared generator: a seed replays the same run, and every distribution keeps to its range.
#include "ember/core/Random.h"
#include "support/FreshProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace ember {
namespace {

std::vector<float> Draw(uint32_t seed) {
    Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < 50; ++i) {
        values.push_back(static_cast<float>(Random::Range(0, 1000)));
        values.push_back(Random::Range(-3.f, 3.f));
        values.push_back(Random::value());
        const Vector2 c = Random::insideUnitCircle();
        const Vector3 s = Random::onUnitSphere();
        values.insert(values.end(), {c.x, c.y, s.x, s.y, s.z});
    }
    return values;
}

TEST(RandomTest, ASeedReplaysTheSameSequenceAndAnotherSeedDoesNot) {
    testing_support::FreshProcess process;
    const auto first = Draw(12345);
    Random::Range(0, 10); // state moved on between the runs
    EXPECT_EQ(Draw(12345), first);
    EXPECT_NE(Draw(12346), first);

    // Fixed digits, so a change of generator shows up here before it changes every seeded run of the game.
    Random::InitState(42);
    EXPECT_EQ(Random::NextUInt(), 2837322924u);
    EXPECT_EQ(Random::NextUInt(), 544945897u);
    Random::InitState(42);
    EXPECT_EQ(Random::Range(0, 1000), 660);
}

TEST(RandomTest, RangesKeepToTheirBounds) {
    testing_support::FreshProcess process(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(-2, 3);
        ASSERT_GE(n, -2);
        ASSERT_LT(n, 3);
        seen.insert(n);
        const float f = Random::Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
        const float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0001f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.f, 1e-4f);
        ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0001f);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2})) << "every value of a..b-1 comes up";
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(4, 1), 4);
    const float reversed = Random::Range(2.f, 1.f);
    EXPECT_TRUE(reversed >= 1.f && reversed <= 2.f) << "either order";
}

} // namespace
} // namespace ember
