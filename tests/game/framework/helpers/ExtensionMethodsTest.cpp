/*
 * Checks the list helpers (shuffle, random pick, random removal) and the vector helpers (side
 * test, squared distance, curves, random point in a collider). Tests of random results set a seed,
 * replay the same draws and compare. Shuffle must draw from a generator of its own, while the
 * random pick and removal use the shared ember::Random, so reseeding that one predicts their
 * results.
 */
#include "game/framework/helpers/ExtensionMethods.h"
#include "ember/core/GameObject.h"
#include "ember/core/Random.h"
#include "ember/core/World.h"
#include "ember/physics/SphereCollider.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using ember::Vector3;

namespace {

// A shell with nothing inside: its closest point is always on the surface, so no probe is ever accepted.
class HollowCollider final : public ember::Collider {
public:
    // Mutable because ClosestPoint is const and still has to count its calls.
    mutable int queries = 0;
    ember::Bounds bounds() const override { return {Vector3::zero(), Vector3::one() * 2.0f}; }
    Vector3 ClosestPoint(Vector3 position) const override {
        ++queries;
        // The centre has no direction to normalise, so it is mapped to up, which also lies at
        // distance 1.
        return position.sqrMagnitude() > 0.0f ? position.normalized() : Vector3::up();
    }
    ember::ColliderShape shape() const override { return {ember::ColliderShape::Kind::Sphere, {}, {}, 1.0f}; }
};

} // namespace

TEST(ExtensionMethods, ShuffleIsAlwaysAPermutationAndLeavesTheSharedGeneratorAlone) {
    testing_support::FreshProcess process;
    // Lengths 0 and 1 must come back unchanged. Length 2 is checked only for being a permutation.
    for (size_t n : {0u, 1u, 2u, 3u, 10u}) {
        std::vector<int> list(n);
        // The values 0, 7, 14 and so on are distinct, so an item lost or doubled by the shuffle
        // fails the permutation check.
        for (size_t i = 0; i < n; ++i) list[i] = static_cast<int>(i * 7);
        const std::vector<int> original = list;
        std::set<std::vector<int>> orders;
        for (int round = 0; round < 40; ++round) {
            ember::Random::InitState(99);
            ExtensionMethods::Shuffle(list);
            ASSERT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin(), original.end()));
            // The shared generator was seeded just before the shuffle. If the shuffle had drawn
            // from it, this value would come from later in the sequence than the first value after
            // reseeding.
            const float next = ember::Random::value();
            ember::Random::InitState(99);
            ASSERT_EQ(next, ember::Random::value()) << "a shuffle draws from its own generator";
            orders.insert(list);
        }
        if (n >= 3) {
            EXPECT_GT(orders.size(), 1u) << n << " items always came out in one order";
        } else if (n < 2) {
            EXPECT_EQ(list, original);
        }
    }
    std::string letters = "abcdef";
    ExtensionMethods::Shuffle(letters);
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "abcdef") << "any indexable list";
}

// A shuffle follows the run: the same seed and the same shuffles before it give the same order, as a replay needs.
TEST(ExtensionMethods, AShuffleFollowsTheRunsSeed) {
    const auto order = [](uint32_t seed) {
        // Each call gets its own process state, so no shuffle from an earlier call affects the
        // order. Two shuffles are made so that the second one's dependence on the first is covered
        // too.
        testing_support::FreshProcess process(seed);
        std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
        ExtensionMethods::Shuffle(list);
        ExtensionMethods::Shuffle(list);
        return list;
    };
    EXPECT_EQ(order(3), order(3));
    EXPECT_NE(order(3), order(4));
}

TEST(ExtensionMethods, RandomPicksUseTheSharedDrawAndFailOnEmptyLists) {
    testing_support::FreshProcess process(5);
    const std::vector<int> items = {10, 20, 30, 40, 50};
    std::vector<int> draws;
    for (int i = 0; i < 20; ++i) draws.push_back(ember::Random::Range(0, 5));
    // Rewinds to the seed used for the recorded draws. The picks match only if each RandomItem
    // call makes exactly one draw over the same range, 0 up to but not including 5.
    ember::Random::InitState(5);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ExtensionMethods::RandomItem(items), items[draws[i]]);

    std::vector<int> list = items;
    ember::Random::InitState(5);
    // Looks ahead at the draw and then reseeds, so the index that RemoveRandom will use is known.
    // With index 1, for example, it returns 20 and leaves 10, 30, 40, 50.
    const int index = ember::Random::Range(0, 5);
    ember::Random::InitState(5);
    EXPECT_EQ(ExtensionMethods::RemoveRandom(list), items[index]);
    std::vector<int> rest = items;
    rest.erase(rest.begin() + index);
    EXPECT_EQ(list, rest) << "later items move up by one";

    // Removing the single item leaves an empty list, which the two failure checks below then use.
    std::vector<int> one = {8};
    EXPECT_EQ(ExtensionMethods::RemoveRandom(one), 8);
    EXPECT_TRUE(one.empty());
    // Written as try and catch because the message is checked as well as the exception type.
    try {
        ExtensionMethods::RandomItem(one);
        FAIL() << "an empty list has no item";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
    try {
        ExtensionMethods::RemoveRandom(one);
        FAIL() << "an empty list has no item";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot remove a random item from an empty list");
    }
}

TEST(ExtensionMethods, AngleDirTellsTheSideAndClamps) {
    const Vector3 fwd(0, 0, 1);
    const Vector3 up(0, 1, 0);
    // The expected side equals up · (fwd × target), limited to -1 to 1. A target with x = 3 gives
    // 3, which is cut to 1, while x = -0.25 stays as it is and its z of 4 has no effect. The sign
    // column keeps just -1, 0 or 1.
    const struct {
        Vector3 target;
        float side;
        float sign;
    } table[] = {
        {{1, 0, 0}, 1.0f, 1.0f}, {{-1, 0, 0}, -1.0f, -1.0f}, {{0, 0, 1}, 0.0f, 0.0f},
        {{3, 0, 0}, 1.0f, 1.0f}, {{0.5f, 0, 0}, 0.5f, 1.0f}, {{-0.25f, 0, 4}, -0.25f, -1.0f},
    };
    for (const auto& row : table) {
        EXPECT_FLOAT_EQ(ExtensionMethods::AngleDir(fwd, row.target, up), row.side) << row.target.x;
        EXPECT_EQ(ExtensionMethods::AngleDirNormalized(fwd, row.target, up), row.sign) << row.target.x;
    }
    // NaN is neither greater nor less than zero, so the result must be 0 and not NaN.
    EXPECT_EQ(ExtensionMethods::AngleDirNormalized(fwd, {std::nanf(""), 0, 0}, up), 0.0f);
}

TEST(ExtensionMethods, SquaredDistanceAndCurveEnds) {
    // The result is the squared length, 9 + 16 = 25, and not 5, so callers have to compare it with
    // a squared range.
    EXPECT_EQ(ExtensionMethods::Distance({0, 0, 0}, {3, 4, 0}), 25.0f);
    const Vector3 p0(1, 2, 3), p1(4, 8, -1), p2(-3, 0, 2), p3(7, 7, 7);
    EXPECT_EQ(ExtensionMethods::CubicBeizer(p0, p1, p2, p3, 0.0f), p0);
    EXPECT_EQ(ExtensionMethods::CubicBeizer(p0, p1, p2, p3, 1.0f), p3);
    EXPECT_EQ(ExtensionMethods::QuadraticCurvePoint(p0, p1, p2, 0.0f), p0);
    EXPECT_EQ(ExtensionMethods::QuadraticCurvePoint(p0, p1, p2, 1.0f), p2);
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x is 0.5 + 0.5 = 1 and y is 0.5 · 2 = 1.
    EXPECT_EQ(ExtensionMethods::QuadraticCurvePoint({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), Vector3(1, 1, 0));
    // At t = 2 the middle point has weight 2 · (1 - 2) · 2 = -4 and the last has 4, so x is -4 + 8
    // = 4, beyond the end of the curve.
    EXPECT_EQ(ExtensionMethods::QuadraticCurvePoint({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 2.0f), Vector3(4, 0, 0))
        << "t is not clamped";
}

TEST(ExtensionMethods, RandomPointInBoundsLiesInsideTheCollider) {
    testing_support::TestWorld world(11);
    auto& ball = ember::GameObject::Create("ball").AddComponent<ember::SphereCollider>();
    ball.SetRadius(2.0f);
    // Moved away from the origin, so a point returned in local space, around zero, would lie well
    // outside and fail. The 1e-4 in the check allows for rounding.
    ball.transform().SetPosition({5, 0, 0});
    for (int i = 0; i < 200; ++i)
        ASSERT_LE((ExtensionMethods::RandomPointInBounds(ball) - Vector3(5, 0, 0)).magnitude(), 2.0f + 1e-4f);
}

TEST(ExtensionMethods, RandomPointInBoundsGivesUpAfterBoundedMissesWithAPointOnTheCollider) {
    testing_support::TestWorld world;
    auto& hollow = ember::GameObject::Create("shell").AddComponent<HollowCollider>();
    const Vector3 point = ExtensionMethods::RandomPointInBounds(hollow);
    // One query for each rejected probe and one more for the fallback point. The exact count shows
    // that the search ends even when no probe can succeed.
    EXPECT_EQ(hollow.queries, ExtensionMethods::kRandomPointAttempts + 1);
    EXPECT_FLOAT_EQ(point.magnitude(), 1.0f) << "the fallback lies on the collider";
}
