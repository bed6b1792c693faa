/*
 * Pins the conventions of the math types to values worked out by hand: x right, y up and z forward
 * in a left-handed space, angles in degrees, Euler turns in the order z, x, y, matrices stored by
 * column, and clip depth from -1 to 1. Most tests walk a table of inputs and expected results, and
 * edge cases such as zero vectors, equal ends and singular matrices have a fixed answer or
 * exception. The helpers compare within a tolerance; exact comparison is kept for results that
 * must match to the bit. Random inputs come from fixed seeds, so that a run can be repeated.
 */
#include "ember/math/Bounds.h"
#include "ember/math/Mathf.h"
#include "ember/math/Matrix4x4.h"
#include "ember/math/Plane.h"
#include "ember/math/Quaternion.h"
#include "ember/math/Ray.h"
#include "ember/math/Rect.h"
#include "ember/math/Vector2.h"
#include "ember/math/Vector3.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

namespace ember {
namespace {

// An absolute tolerance, meant for values of around one to ten. Tests whose error is larger, such
// as angles in degrees, pass their own.
constexpr float kTolerance = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// q and -q are the same rotation.
void ExpectSameRotation(Quaternion actual, Quaternion expected) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so this limit lets them differ by about half a degree. Both arguments must be of unit length
    // for that to hold.
    EXPECT_GT(std::fabs(Quaternion::Dot(actual, expected)), 1.0f - 1e-5f)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

void ExpectIdentity(const Matrix4x4& m) {
    const Matrix4x4 id = Matrix4x4::identity();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) EXPECT_NEAR(m(row, col), id(row, col), kTolerance) << row << "," << col;
}

TEST(Mathf, RoundsHalvesToEven) {
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Rounding halves away from zero
    // would fail on 0.5 and 2.5. The rows 2.49 and 2.51 show that only exact ties are treated this
    // way.
    const struct {
        float value;
        int rounded;
    } cases[] = {{0.5f, 0},   {1.5f, 2},  {2.5f, 2},  {3.5f, 4},   {-0.5f, 0}, {-1.5f, -2},
                 {-2.5f, -2}, {2.49f, 2}, {2.51f, 3}, {-2.6f, -3}, {7.0f, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.rounded) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.rounded)) << c.value;
    }
}

TEST(Mathf, WrapsAndComparesAngles) {
    // The result stays within 0 to the length for negative input too: -1 + 3 = 2, where a plain
    // fmod would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // With length 2 the value climbs to 2 and comes back, so 3 gives 1. The pattern repeats every
    // 4, so 5 also gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    // The shorter way round, with its sign: 350 - 10 = 340 becomes -20. An exact half turn is
    // reported as +180, not -180.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    // 350 + 0.5 * 20 = 360: the result is not wrapped back to 0, so callers may see angles outside
    // 0 to 360.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Equal ends give 0 instead of a division by zero. The next line shows the clamp: (5 - 2) / (4
    // - 2) = 1.5 becomes 1.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 5.0f), 1.0f);
    // The tolerance grows with the values: a gap of 0.5 is nothing at a million, while 0.0001
    // counts at one.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // A step is at most 2 long, so 1 goes to -1 on its way to -5, but lands on 1.5 exactly as that
    // is only 0.5 away.
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, -5.0f, 2.0f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 1.5f, 2.0f), 1.5f);
}

TEST(SmoothDamp, TakesTheCriticallyDampedStep) {
    // One step of a whole smoothing time from rest: omega 2, x 2, decay 1 / 6.8.
    float velocity = 0.0f;
    // The offset from the target is -1 and the damped term adds -2, giving 1 - 3 / 6.8, about
    // 0.559. The velocity left over is 2 * 2 / 6.8, about 0.588.
    EXPECT_NEAR(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 1.0f, Mathf::Infinity, 1.0f), 1.0f - 3.0f / 6.8f, 1e-6f);
    EXPECT_NEAR(velocity, 4.0f / 6.8f, 1e-6f);
}

TEST(SmoothDamp, ConvergesWithoutOvershootAndHonoursTheSpeedLimit) {
    const float dt = 1.0f / 60.0f;
    float value = 0.0f;
    float velocity = 0.0f;
    // 120 frames are 2 seconds, more than six smoothing times. The limit is checked in every frame
    // because an overshoot that settles again would not show at the end.
    for (int frame = 0; frame < 120; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, dt);
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 0.01f);
    EXPECT_NEAR(velocity, 0.0f, 0.1f);

    float limited = 0.0f;
    velocity = 0.0f;
    // One second at a top speed of 2 can cover at most 2 units. The lower bound of 1.5 shows that
    // the motion really runs close to the limit.
    for (int frame = 0; frame < 60; ++frame) limited = Mathf::SmoothDamp(limited, 10.0f, velocity, 0.3f, 2.0f, dt);
    EXPECT_LE(limited, 2.0f + 1e-3f);
    EXPECT_GT(limited, 1.5f);

    // A velocity carrying past the target lands on it and stops.
    velocity = 100.0f;
    // A velocity of 100 covers about 1.7 in one frame, far past the remaining 0.1. The velocity
    // must be cleared too, or the next call would carry on past the target.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(9.9f, 10.0f, velocity, 0.3f, Mathf::Infinity, dt), 10.0f);
    EXPECT_FLOAT_EQ(velocity, 0.0f);
}

TEST(SmoothDamp, VectorFollowsTheTargetAndLetsStrayVelocityDecay) {
    // A velocity state that starts at (1, 1, 1) lifts y and z a little before they settle back.
    const float dt = 1.0f / 60.0f;
    Vector3 value;
    // The caller owns the velocity and hands it back on every call; it is the only state kept
    // between frames.
    Vector3 velocity(1.0f, 1.0f, 1.0f);
    // y and z already stand at their target, so any rise in them comes from the starting velocity
    // alone.
    value = Vector3::SmoothDamp(value, Vector3(0.5f, 0.0f, 0.0f), velocity, 0.1f, Mathf::Infinity, dt);
    EXPECT_GT(value.y, 0.0f);
    EXPECT_GT(value.z, 0.0f);
    for (int frame = 0; frame < 120; ++frame)
        value = Vector3::SmoothDamp(value, Vector3(0.5f, 0.0f, 0.0f), velocity, 0.1f, Mathf::Infinity, dt);
    ExpectNear(value, Vector3(0.5f, 0.0f, 0.0f), 1e-3f);

    // Half a second at speed 1 allows a length of 0.5. The cap applies to the vector as a whole,
    // so the direction stays 3 : 4; capping each axis alone would bend the path towards 1 : 1.
    Vector3 capped;
    velocity = Vector3::zero();
    for (int frame = 0; frame < 30; ++frame)
        capped = Vector3::SmoothDamp(capped, Vector3(30.0f, 40.0f, 0.0f), velocity, 0.2f, 1.0f, dt);
    EXPECT_LE(capped.magnitude(), 0.5f + 1e-3f);
    EXPECT_NEAR(Vector3::Angle(capped, Vector3(3.0f, 4.0f, 0.0f)), 0.0f, 0.1f);
}

TEST(Vector3, SignedAngleIsPositiveClockwiseSeenFromAbove) {
    // Turning the axis over flips the sign. Opposite vectors have no turning side and count as
    // +180, and a zero vector gives 0.
    const struct {
        Vector3 from, to, axis;
        float angle;
    } cases[] = {
        {Vector3::forward(), Vector3::right(), Vector3::up(), 90.0f},
        {Vector3::forward(), Vector3::left(), Vector3::up(), -90.0f},
        {Vector3::forward(), Vector3::right(), Vector3::down(), -90.0f},
        {Vector3::forward(), Vector3(1.0f, 0.0f, 1.0f), Vector3::up(), 45.0f},
        {Vector3::forward(), Vector3::back(), Vector3::up(), 180.0f},
        {Vector3::forward(), Vector3::forward() * 3.0f, Vector3::up(), 0.0f},
        {Vector3::forward(), Vector3::zero(), Vector3::up(), 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.angle, 1e-3f);
    // This cross product points up, which is why a clockwise turn seen from above is positive
    // around the up axis.
    EXPECT_FLOAT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()).y, 1.0f);
    // In 2D, with x right and y up, the sign is the other way: counterclockwise is positive.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f, 1e-3f);
}

TEST(Vector3, ProjectsAndMovesTowards) {
    // The direction need not be of unit length: 8 / 4 = 2, times (0, 2, 0), gives (0, 4, 0). A
    // zero direction gives zero rather than NaN.
    ExpectNear(Vector3::Project(Vector3(3.0f, 4.0f, 5.0f), Vector3(0.0f, 2.0f, 0.0f)), Vector3(0.0f, 4.0f, 0.0f));
    ExpectNear(Vector3::Project(Vector3(3.0f, 4.0f, 5.0f), Vector3::zero()), Vector3::zero());
    ExpectNear(Vector3::ProjectOnPlane(Vector3(3.0f, 4.0f, 5.0f), Vector3::up()), Vector3(3.0f, 0.0f, 5.0f));
    ExpectNear(Vector3::MoveTowards(Vector3::zero(), Vector3(0.0f, 0.0f, 10.0f), 3.0f), Vector3(0.0f, 0.0f, 3.0f));
    ExpectNear(Vector3::MoveTowards(Vector3::zero(), Vector3(0.0f, 0.0f, 1.0f), 3.0f), Vector3(0.0f, 0.0f, 1.0f));
    // The length is 50, so the vector is scaled by 0.1 and keeps its direction.
    ExpectNear(Vector3::ClampMagnitude(Vector3(30.0f, 0.0f, 40.0f), 5.0f), Vector3(3.0f, 0.0f, 4.0f));
    // Vectors this short normalize to exactly zero, so a caller must not count on a unit result.
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).normalized(), Vector3::zero());
    EXPECT_THROW(Vector3()[3], std::out_of_range);
}

TEST(Quaternion, EulerTurnsEachAxisTheLeftHandedWay) {
    const struct {
        Vector3 euler, input, output;
    } cases[] = {
        {{0.0f, 90.0f, 0.0f}, Vector3::forward(), Vector3::right()},
        {{0.0f, -90.0f, 0.0f}, Vector3::forward(), Vector3::left()},
        {{90.0f, 0.0f, 0.0f}, Vector3::forward(), Vector3::down()},
        {{0.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::up()},
        // Order z, then x, then y; other orders would give up, left and up for these three.
        {{90.0f, 90.0f, 0.0f}, Vector3::right(), Vector3::back()},
        {{0.0f, 90.0f, 90.0f}, Vector3::up(), Vector3::forward()},
        {{90.0f, 0.0f, 90.0f}, Vector3::right(), Vector3::forward()},
    };
    // Traced for the last row: the z turn takes right to up, then the x turn takes up to forward,
    // and y adds nothing.
    for (const auto& c : cases) ExpectNear(Quaternion::Euler(c.euler) * c.input, c.output);
}

// Poses in replays were made as the product of three axis turns; Euler must stay that product to the bit.
TEST(Quaternion, EulerIsTheProductOfItsAxisTurnsToTheBit) {
    std::mt19937 random(9);
    std::uniform_real_distribution<float> angle(-720.0f, 720.0f);
    // Picked by hand for what random angles hardly ever hit: exact zeros, negative zeros, quarter,
    // half and full turns, and an angle far too large for its degrees to mean much.
    std::vector<Vector3> angles = {{0.0f, 0.0f, 0.0f}, {-0.0f, -0.0f, -0.0f}, {90.0f, -180.0f, 360.0f},
                                   {-34.0f, 0.0f, 0.0f}, {0.0f, 1e20f, -0.0f}};
    // Every third set has a roll of exactly 0.
    for (int i = 0; i < 5000; ++i) angles.push_back({angle(random), angle(random), i % 3 ? angle(random) : 0.0f});
    // Bits are compared because == would let 0 and -0 pass as the same value.
    const auto bits = [](Quaternion q) {
        return std::array<uint32_t, 4>{std::bit_cast<uint32_t>(q.x), std::bit_cast<uint32_t>(q.y),
                                       std::bit_cast<uint32_t>(q.z), std::bit_cast<uint32_t>(q.w)};
    };
    for (const Vector3 e : angles) {
        // The rightmost turn applies first, so z, then x, then y. Float products depend on
        // grouping as well as order, so (y * x) * z cannot be regrouped without changing the last
        // bits.
        const Quaternion product = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                   Quaternion::AngleAxis(e.x, Vector3::right()) *
                                   Quaternion::AngleAxis(e.z, Vector3::forward());
        ASSERT_EQ(bits(Quaternion::Euler(e)), bits(product)) << e.x << ", " << e.y << ", " << e.z;
    }
}

TEST(Quaternion, EulerAnglesRoundTripIntoZeroTo360) {
    // Each angle comes back in 0 to 360: -30 becomes 330 and 735 becomes 15.
    const struct {
        Vector3 in, out;
    } cases[] = {
        {{30.0f, 45.0f, 60.0f}, {30.0f, 45.0f, 60.0f}},
        {{350.0f, 10.0f, 300.0f}, {350.0f, 10.0f, 300.0f}},
        {{-30.0f, -90.0f, -10.0f}, {330.0f, 270.0f, 350.0f}},
        {{0.0f, 720.0f + 15.0f, 0.0f}, {0.0f, 15.0f, 0.0f}},
        {{89.0f, 20.0f, 10.0f}, {89.0f, 20.0f, 10.0f}},
        // Pitch beyond 90 comes back as the equivalent angles with pitch inside -90..90.
        {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
    };
    for (const auto& c : cases) {
        const Vector3 out = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(out, c.out, 2e-3f);
        // Compared as rotations too, since different angle triples can stand for the same pose.
        ExpectSameRotation(Quaternion::Euler(out), Quaternion::Euler(c.in));
    }
    // At a pitch of 90 degrees only y + z is defined; the rotation must still survive.
    for (const Vector3 gimbal : {Vector3(90.0f, 30.0f, 20.0f), Vector3(-90.0f, 10.0f, 40.0f)}) {
        const Vector3 out = Quaternion::Euler(gimbal).eulerAngles();
        ExpectSameRotation(Quaternion::Euler(out), Quaternion::Euler(gimbal));
        // The range is half open: a full turn must read as 0, never as 360.
        for (float angle : {out.x, out.y, out.z}) {
            EXPECT_GE(angle, 0.0f);
            EXPECT_LT(angle, 360.0f);
        }
    }
}

TEST(Quaternion, RotatesVectorsAndComposesRightToLeft) {
    // A third of a turn about the diagonal cycles the axes.
    const Quaternion cycle = Quaternion::AngleAxis(120.0f, Vector3::one());
    ExpectNear(cycle * Vector3::right(), Vector3::up());
    ExpectNear(cycle * Vector3::up(), Vector3::forward());
    // The x, y and z parts move to y, z and x, so (1, 2, 3) becomes (3, 1, 2).
    ExpectNear(cycle * Vector3(1.0f, 2.0f, 3.0f), Vector3(3.0f, 1.0f, 2.0f));

    const Quaternion yaw = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    const Quaternion pitch = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    ExpectNear((yaw * pitch) * Vector3::up(), yaw * (pitch * Vector3::up()));
    // The pitch takes up to forward, and then the yaw takes forward to right. In the other order
    // the yaw would leave up alone and the result would be forward.
    ExpectNear((yaw * pitch) * Vector3::up(), Vector3::right());
    ExpectSameRotation(cycle * Quaternion::Inverse(cycle), Quaternion::identity());
    // A zero axis gives no direction to turn about, so the result is no turn at all.
    ExpectSameRotation(Quaternion::AngleAxis(45.0f, Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, LookRotationFacesForwardAndKeepsUp) {
    const Vector3 directions[] = {Vector3::right(), Vector3::back(), Vector3(1.0f, 2.0f, 3.0f),
                                  Vector3(-4.0f, -1.0f, 0.5f)};
    for (const Vector3 forward : directions) {
        const Quaternion look = Quaternion::LookRotation(forward);
        ExpectNear(look * Vector3::forward(), forward.normalized());
        const Vector3 up = look * Vector3::up();
        EXPECT_GT(up.y, 0.0f);
        // The horizontal parts of up and forward must lie on one line, so their 2D cross product
        // is zero. Any roll about the view direction would break that.
        EXPECT_NEAR(up.x * forward.z - up.z * forward.x, 0.0f, kTolerance) << "up leans sideways";
    }
    ExpectNear(Quaternion::LookRotation(Vector3::right()).eulerAngles(), Vector3(0.0f, 90.0f, 0.0f));
    // With another up hint, the rolled pose has to follow the hint rather than world up.
    ExpectNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right());
    // Straight up along the up hint, and a zero forward, still give usable rotations.
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, LerpTakesTheShorterArcAndClamps) {
    const Quaternion a = Quaternion::Euler(0.0f, 10.0f, 0.0f);
    const Quaternion b = Quaternion::Euler(0.0f, 350.0f, 0.0f);
    // From 10 to 350 degrees the short way is 20 degrees through 0, so halfway is no turn. The
    // long way would end at 180.
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::identity());
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::identity());
    // Factors outside 0 to 1 are clamped: 3 gives the end and -1 gives the start, with no
    // extrapolation.
    ExpectSameRotation(Quaternion::Lerp(a, b, 3.0f), b);
    ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a);
    // Slerp turns at an even rate, so a quarter of 120 is 30. Blending the components and
    // normalizing would give about 27.8.
    const Quaternion half = Quaternion::Slerp(Quaternion::identity(), Quaternion::Euler(0.0f, 120.0f, 0.0f), 0.25f);
    EXPECT_NEAR(half.eulerAngles().y, 30.0f, 1e-3f);
}

TEST(Quaternion, AnglesFromToAndRotateTowards) {
    // A yaw of 270 is the same pose as -90, and the smaller angle is reported.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0.0f, 270.0f, 0.0f)), 90.0f, 1e-3f);
    // The opposite pairs are the hard rows: their cross product is zero, so some perpendicular
    // axis has to be chosen. Only where the vector ends up is checked, as the axis is not unique.
    const struct {
        Vector3 from, to;
    } cases[] = {{Vector3::forward(), Vector3::right()},
                 {Vector3(1.0f, 2.0f, 3.0f), Vector3(-2.0f, 0.5f, 1.0f)},
                 {Vector3::forward(), Vector3::back()},
                 {Vector3::right(), Vector3::left() * 2.0f},
                 {Vector3::up(), Vector3::up()}};
    for (const auto& c : cases)
        ExpectNear(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized());

    const Quaternion target = Quaternion::Euler(0.0f, 90.0f, 0.0f);
    // The last argument is the largest turn in degrees: 30 of the 90 here, while 500 stops at the
    // target instead of passing it.
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity(), target, 30.0f);
    EXPECT_NEAR(step.eulerAngles().y, 30.0f, 1e-3f);
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 500.0f), target);
}

TEST(Matrix4x4, TrsInvertsAndMapsPoints) {
    // The scale differs per axis, so the inverse cannot be had by just transposing the upper 3x3
    // part.
    const Matrix4x4 trs =
        Matrix4x4::TRS(Vector3(1.0f, -2.0f, 3.0f), Quaternion::Euler(30.0f, 60.0f, 10.0f), Vector3(2.0f, 0.5f, 1.5f));
    ExpectIdentity(trs * trs.inverse());
    ExpectIdentity(trs.inverse() * trs);
    const Vector3 p(0.3f, 4.0f, -1.0f);
    ExpectNear(trs.inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p);
    ExpectNear(Matrix4x4::Translate(Vector3(5.0f, 0.0f, 0.0f)).MultiplyPoint(p), Vector3(5.3f, 4.0f, -1.0f));
    // Directions ignore the translation, unlike the point on the line before.
    ExpectNear(Matrix4x4::Translate(Vector3(5.0f, 0.0f, 0.0f)).MultiplyVector(p), p);
    // Scale applies before rotation: forward becomes (0, 0, 1.5) and is then turned.
    ExpectNear(trs.MultiplyVector(Vector3::forward()), Quaternion::Euler(30.0f, 60.0f, 10.0f) * Vector3(0, 0, 1.5f));
    EXPECT_FLOAT_EQ(trs(0, 3), 1.0f);
    // Index 13 is column 3, row 1 (3 * 4 + 1), the y of the translation, so the array runs column
    // by column.
    EXPECT_FLOAT_EQ(trs.data()[13], -2.0f);

    // A dense matrix with no structure to lean on.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> entry(-2.0f, 2.0f);
    Matrix4x4 dense;
    for (float& value : dense.m) value = entry(random);
    ExpectIdentity(dense * dense.inverse());
    // Transposing, inverting and transposing back must equal the plain inverse, which exposes
    // swapped rows and columns.
    ExpectIdentity(dense.transpose().inverse().transpose() * dense);

    Matrix4x4 singular = Matrix4x4::identity();
    // Flattening z makes the determinant 0. The answer is then the zero matrix, neither an
    // exception nor infinities, so callers can test for it.
    singular(2, 2) = 0.0f;
    EXPECT_EQ(singular.inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoTheClipCube) {
    const float fov = 60.0f, aspect = 0.5f, zNear = 0.3f, zFar = 100.0f;
    const Matrix4x4 projection = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the height of the view at distance 1, about 0.577 for 60 degrees. It grows in step with
    // distance, and the half width is this times the aspect, so width over height.
    const float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    // The camera looks along +z. In the last row x lies on the left edge at distance 4 and y
    // halfway to the bottom edge, hence -1 and -0.5.
    const struct {
        Vector3 view, clip;
    } cases[] = {
        {{0.0f, 0.0f, zNear}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, zFar}, {0.0f, 0.0f, 1.0f}},
        {{0.0f, halfHeight * 10.0f, 10.0f}, {0.0f, 1.0f, 0.0f}},
        {{halfHeight * aspect * 10.0f, 0.0f, 10.0f}, {1.0f, 0.0f, 0.0f}},
        {{-halfHeight * aspect * 4.0f, -halfHeight * 2.0f, 4.0f}, {-1.0f, -0.5f, 0.0f}},
    };
    for (const auto& c : cases) {
        const Vector3 clip = projection.MultiplyPoint(c.view);
        EXPECT_NEAR(clip.x, c.clip.x, kTolerance);
        EXPECT_NEAR(clip.y, c.clip.y, kTolerance);
        // A depth of 0 in the table means that no exact depth is expected; those rows are only
        // held to the range -1 to 1 below.
        if (c.clip.z != 0.0f) {
            EXPECT_NEAR(clip.z, c.clip.z, kTolerance);
        }
        EXPECT_GT(clip.z, -1.0f - kTolerance);
        EXPECT_LT(clip.z, 1.0f + kTolerance);
    }
    // Depth grows with distance, so nearer things win the depth test.
    EXPECT_LT(projection.MultiplyPoint(Vector3(0, 0, 5)).z, projection.MultiplyPoint(Vector3(0, 0, 6)).z);

    // The arguments are left, right, bottom, top, near and far, so these two points are opposite
    // corners of the box and land on opposite corners of the cube.
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4.0f, 4.0f, -2.0f, 6.0f, 1.0f, 11.0f);
    ExpectNear(ortho.MultiplyPoint(Vector3(-4.0f, 6.0f, 1.0f)), Vector3(-1.0f, 1.0f, -1.0f));
    ExpectNear(ortho.MultiplyPoint(Vector3(4.0f, -2.0f, 11.0f)), Vector3(1.0f, -1.0f, 1.0f));

    // A zero field of view, a zero aspect, a near plane beyond the far one and a box without width
    // cannot give a usable projection, and are refused.
    EXPECT_THROW(Matrix4x4::Perspective(0.0f, aspect, zNear, zFar), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(fov, 0.0f, zNear, zFar), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(fov, aspect, zFar, zNear), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Ortho(1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f), std::invalid_argument);
}

TEST(Bounds, ClosestPointAndContainment) {
    // The arguments are centre and full size, so the box spans x 0 to 2, y -2 to 2 and z -3 to 3.
    const Bounds box(Vector3(1.0f, 0.0f, 0.0f), Vector3(2.0f, 4.0f, 6.0f));
    const struct {
        Vector3 point, closest;
        bool inside;
    } cases[] = {
        {{1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true},       {{0.5f, 1.0f, -2.0f}, {0.5f, 1.0f, -2.0f}, true},
        {{2.0f, 2.0f, 3.0f}, {2.0f, 2.0f, 3.0f}, true},       {{5.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, false},
        {{-3.0f, 10.0f, -10.0f}, {0.0f, 2.0f, -3.0f}, false}, {{1.5f, -7.0f, 1.0f}, {1.5f, -2.0f, 1.0f}, false},
    };
    for (const auto& c : cases) {
        // Each axis is clamped on its own: (-3, 10, -10) gives (0, 2, -3). A point inside is its
        // own closest point, and a corner counts as inside.
        ExpectNear(box.ClosestPoint(c.point), c.closest);
        EXPECT_EQ(box.Contains(c.point), c.inside);
    }

    Bounds grown(Vector3::zero(), Vector3::zero());
    grown.Encapsulate(Vector3(2.0f, -1.0f, 0.0f));
    // This box spans -1 to 1 in x and y and 4 to 6 in z. The union keeps the outermost value on
    // each axis.
    grown.Encapsulate(Bounds(Vector3(0.0f, 0.0f, 5.0f), Vector3(2.0f, 2.0f, 2.0f)));
    ExpectNear(grown.min(), Vector3(-1.0f, -1.0f, 0.0f));
    ExpectNear(grown.max(), Vector3(2.0f, 1.0f, 6.0f));
    // The amount is added to the full size, half on each side: (3, 2, 6) becomes (5, 4, 8).
    grown.Expand(2.0f);
    ExpectNear(grown.size(), Vector3(5.0f, 4.0f, 8.0f));

    // This box begins at x = 2, where the first one ends, so touching faces count as an
    // intersection. Moved by 0.1, they no longer meet.
    EXPECT_TRUE(box.Intersects(Bounds(Vector3(3.0f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f))));
    EXPECT_FALSE(box.Intersects(Bounds(Vector3(3.1f, 0.0f, 0.0f), Vector3(2.0f, 2.0f, 2.0f))));
}

TEST(Bounds, IntersectRayReportsTheEntryDistance) {
    const Bounds box(Vector3::zero(), Vector3(2.0f, 2.0f, 2.0f));
    float distance = -1.0f;
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3(0.0f, 0.0f, -5.0f), Vector3::forward()), distance));
    EXPECT_NEAR(distance, 4.0f, kTolerance);
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3(-5.0f, 0.5f, -5.0f), Vector3(1.0f, 0.0f, 1.0f)), distance));
    // The entry lies 4 along both x and z. The distance is a true length, 4 * sqrt(2), although
    // the direction passed in was not of unit length.
    EXPECT_NEAR(distance, 4.0f * std::sqrt(2.0f), kTolerance);
    EXPECT_TRUE(box.IntersectRay(Ray(Vector3(0.5f, 0.0f, 0.0f), Vector3::up()), distance));
    // A ray that starts inside reports 0, not the distance to the way out.
    EXPECT_FLOAT_EQ(distance, 0.0f);
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3(0.0f, 0.0f, -5.0f), Vector3::back())));
    EXPECT_FALSE(box.IntersectRay(Ray(Vector3(0.0f, 3.0f, -5.0f), Vector3::forward())));
}

TEST(Plane, RaycastAndDistances) {
    // The normal is given with length 2 but distances come out in plain units, as it is
    // normalized. This is the plane y = 1, and points below it get a negative distance.
    const Plane ground(Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(4.0f, 3.5f, 1.0f)), 2.5f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(4.0f, -1.0f, 1.0f)), -2.0f);
    ExpectNear(ground.ClosestPointOnPlane(Vector3(4.0f, 3.5f, 1.0f)), Vector3(4.0f, 1.0f, 1.0f));

    float enter = 0.0f;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0.0f, 5.0f, 0.0f), Vector3(0.0f, -1.0f, 1.0f)), enter));
    // The ray drops 4 units at 45 degrees, so it travels 4 * sqrt(2).
    EXPECT_NEAR(enter, 4.0f * std::sqrt(2.0f), kTolerance);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0.0f, 5.0f, 0.0f), Vector3::up()), enter));
    // A miss still writes the distance: negative when the plane lies behind the ray, 0 when the
    // ray runs parallel. Only the return value tells a hit.
    EXPECT_LT(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0.0f, 5.0f, 0.0f), Vector3::right()), enter));
    EXPECT_FLOAT_EQ(enter, 0.0f);

    // A normal or direction of zero length cannot be normalized, so construction throws rather
    // than leave NaN for later.
    EXPECT_THROW(Plane(Vector3::zero(), Vector3::one()), std::invalid_argument);
    EXPECT_THROW(Ray(Vector3::one(), Vector3::zero()), std::invalid_argument);
}

TEST(Rect, ContainsTheLowEdgesOnly) {
    // Position and size, so x runs from 10 to 110 and y from 20 to 70. With the high edges left
    // out, a point on the border of two adjoining rects belongs to just one of them.
    const Rect rect(10.0f, 20.0f, 100.0f, 50.0f);
    EXPECT_TRUE(rect.Contains(Vector2(10.0f, 20.0f)));
    EXPECT_TRUE(rect.Contains(rect.center()));
    EXPECT_FALSE(rect.Contains(Vector2(110.0f, 30.0f)));
    EXPECT_FALSE(rect.Contains(Vector2(50.0f, 70.0f)));
    EXPECT_FALSE(rect.Contains(Vector2(9.9f, 30.0f)));
}

} // namespace
} // namespace ember
