/*
 * Checks that SplinePath measures and samples a curve by length, in world space, and that
 * SplineFollower places its object on it. MakePath puts a path on a new object in the fixture's
 * world and fills its fields by name; the tests then compare lengths, positions and directions at
 * fractions from 0 to 1. The path tests cover straight, round, moved and degenerate paths, and the
 * follower tests compare the object's transform with what the path itself answers.
 */
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/math/Mathf.h"
#include "ember/spline/SplineFollower.h"
#include "ember/spline/SplinePath.h"

#include "support/Fields.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace ember {
namespace {

using testing_support::SetField;

class SplineTest : public ::testing::Test {
protected:
    // The path belongs to its new GameObject, so the reference holds as long as that object lives.
    SplinePath& MakePath(std::vector<Vector3> points, bool closed = false) {
        SplinePath& path = GameObject::Create("path").AddComponent<SplinePath>();
        SetField(path, "points", std::move(points));
        SetField(path, "closed", closed);
        return path;
    }
    testing_support::TestWorld world;
};

TEST_F(SplineTest, AStraightPathIsAsLongAsTheDistanceAndEvenlyParametrised) {
    SplinePath& path = MakePath({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(path.CalculateLength(), 10.f, 1e-3f);
    EXPECT_NEAR(path.CalculateLength(0.25f, 0.75f), 5.f, 1e-3f);
    EXPECT_NEAR(path.CalculateLength(0.75f, 0.25f), -5.f, 1e-3f);
    for (float f : {0.f, 0.1f, 0.35f, 0.5f, 0.9f, 1.f}) {
        EXPECT_NEAR(path.EvaluatePosition(f).x, 10 * f, 2e-3f) << "fraction " << f;
        EXPECT_EQ(path.EvaluateDirection(f), Vector3(1, 0, 0)) << "fraction " << f;
    }
}

// Eight points on a circle of radius 3, whose circumference is about 18.85. Straight chords
// between them would add up to about 18.37, some 2.5 percent short, so the check passes only if
// the path curves between its points. Being closed, it ends exactly where it starts.
TEST_F(SplineTest, ACircleIsWithinHalfAPercentOfTwoPiR) {
    constexpr float r = 3;
    std::vector<Vector3> points;
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * Mathf::PI * i / 8;
        points.push_back({r * std::cos(a), 0, r * std::sin(a)});
    }
    SplinePath& path = MakePath(points, true);
    EXPECT_NEAR(path.CalculateLength(), 2 * Mathf::PI * r, 0.005f * 2 * Mathf::PI * r);
    EXPECT_EQ(path.EvaluatePosition(0), path.EvaluatePosition(1));
    // A quarter of the way round is the third control point; the tangent there runs along -x.
    EXPECT_NEAR(Vector3::Distance(path.EvaluatePosition(0.25f), {0, 0, r}), 0.f, 0.01f);
    EXPECT_NEAR(Vector3::Dot(path.EvaluateDirection(0.25f), {-1, 0, 0}), 1.f, 1e-3f);
}

// Lengths are read before and after each change, so a value kept from before would show. With the
// object at x = 5 and scale 2, the end point (0, 0, 2) lands at (5, 0, 4) and the length doubles
// to 4; the edited points give 3 * 2 = 6.
TEST_F(SplineTest, ThePathFollowsItsObjectAndItsEditedPoints) {
    SplinePath& path = MakePath({{0, 0, 0}, {0, 0, 2}});
    EXPECT_NEAR(path.CalculateLength(), 2.f, 1e-4f);
    path.transform().SetPosition({5, 0, 0});
    path.transform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(path.EvaluatePosition(1), Vector3(5, 0, 4));
    EXPECT_NEAR(path.CalculateLength(), 4.f, 1e-4f);
    path.SetPoints({{0, 0, 0}, {0, 0, 3}});
    EXPECT_NEAR(path.CalculateLength(), 6.f, 1e-4f);
    // Moves of an object above count as well, also two in a row with nothing read between them.
    GameObject& holder = GameObject::Create("holder");
    // Passing false keeps the local position, and the holder stands at the origin, so the path has
    // not moved yet.
    path.transform().SetParent(&holder.transform(), false);
    EXPECT_EQ(path.EvaluatePosition(0), Vector3(5, 0, 0));
    holder.transform().SetPosition({0, 1, 0});
    holder.transform().SetPosition({0, 2, 0});
    EXPECT_EQ(path.EvaluatePosition(0), Vector3(5, 2, 0));
}

// With no length there is no direction either, so a single point answers with the zero vector. A
// path without points falls back to the position of its object.
TEST_F(SplineTest, PathsWithoutLengthKeepEveryFractionAtTheStart) {
    SplinePath& single = MakePath({{1, 2, 3}});
    EXPECT_EQ(single.CalculateLength(), 0.f);
    EXPECT_EQ(single.EvaluatePosition(0.7f), Vector3(1, 2, 3));
    EXPECT_EQ(single.EvaluateDirection(0.7f), Vector3::zero());
    SplinePath& empty = MakePath({});
    EXPECT_EQ(empty.CalculateLength(), 0.f);
    EXPECT_EQ(empty.EvaluatePosition(0.5f), empty.transform().position());
}

TEST_F(SplineTest, AFollowerStandsWhereThePathSaysAndFacesAlongIt) {
    SplinePath& path = MakePath({{0, 0, 0}, {4, 0, 2}, {8, 0, 0}});
    SplineFollower& follower = GameObject::Create("bullet").AddComponent<SplineFollower>();
    follower.SetPath(&path);
    for (float f : {0.f, 0.3f, 0.5f, 1.f}) {
        follower.SetFraction(f);
        EXPECT_EQ(follower.transform().position(), path.EvaluatePosition(f)) << "fraction " << f;
        EXPECT_NEAR(Vector3::Dot(follower.transform().forward(), path.EvaluateDirection(f)), 1.f, 1e-4f);
    }
    // The points are symmetric about x = 4, so half the length lies exactly at the middle one.
    EXPECT_NEAR(path.EvaluatePosition(0.5f).x, 4.f, 1e-3f);
    // Fractions above 1 are clamped rather than refused.
    follower.SetFraction(1.5f);
    EXPECT_EQ(follower.fraction(), 1.f);
}

TEST_F(SplineTest, ADetachedOrDisabledFollowerLeavesItsObjectAlone) {
    SplinePath& path = MakePath({{0, 0, 0}, {10, 0, 0}});
    SplineFollower& follower = GameObject::Create("bullet").AddComponent<SplineFollower>();
    follower.SetPath(&path);
    follower.SetFraction(0.5f);
    follower.Detach();
    follower.transform().SetPosition({0, 5, 0});
    // Without a path this moves nothing, but the fraction is still remembered and gives x = 0.2 *
    // 10 = 2 once the follower is enabled below.
    follower.SetFraction(0.2f);
    EXPECT_EQ(follower.transform().position(), Vector3(0, 5, 0));
    EXPECT_EQ(follower.path(), nullptr);

    follower.SetEnabled(false);
    follower.SetPath(&path);
    EXPECT_EQ(follower.transform().position(), Vector3(0, 5, 0));
    follower.SetEnabled(true); // enabling places it at the remembered fraction
    EXPECT_NEAR(follower.transform().position().x, 2.f, 1e-3f);
    // NaN cannot be clamped into the range, so it is refused.
    EXPECT_THROW(follower.SetFraction(std::nanf("")), std::invalid_argument);
}

} // namespace
} // namespace ember
