/*
 * Checks the Mathf functions against the C library in three ways. Random sampling over each
 * function's range bounds the error in representable floats, with UlpsApart measuring the distance
 * to the rounded double result. A second test compares the combined sine and cosine with the
 * separate calls by bit pattern. The last one pins exact results, signed zeros, infinities and
 * NaN, where a one-step tolerance would be too loose or would mean nothing. The random engines
 * have fixed seeds, so a failing input comes back on the next run.
 */
#include "ember/math/Mathf.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace ember {
namespace {

// Distance in representable floats; the sign-magnitude bits are mapped onto one ordered line.
std::int64_t UlpsApart(float a, float b) {
    // A negative float has its top bit set and its bits grow as the value falls, so subtracting
    // from 0x80000000 turns them into a descending line below zero. -0.0 (0x80000000) maps to 0
    // just as +0.0 does, and 0x80000001 maps to -1, so the smallest values on either side of zero
    // are 2 apart. The 64-bit width keeps the later subtraction from overflowing.
    const auto line = [](float f) {
        const auto bits = static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(f));
        return bits & 0x80000000 ? 0x80000000 - bits : bits;
    };
    return std::llabs(line(a) - line(b));
}

// One row of the accuracy table. A low above zero also marks a function that takes positive input
// only, and the sampling loop folds its inputs accordingly.
struct Function {
    std::string name;
    std::function<float(float)> ours;
    std::function<double(double)> truth;
    float low;
    float high;
};

// The double-precision C functions are within an ulp of a double, so rounding them gives the float truth.
TEST(MathfFunctions, StayWithinAnUlpOfTheTrueValueAcrossTheirDomains) {
    // The ranges of the exponentials keep the results inside the normal floats: e^88 is about
    // 1.7e38, under the float maximum of 3.4e38, and e^-87 is about 1.6e-38, above the smallest
    // normal 1.2e-38.
    const std::vector<Function> functions = {
        {"Sin", Mathf::Sin, [](double x) { return std::sin(x); }, -1000.0f, 1000.0f},
        {"Cos", Mathf::Cos, [](double x) { return std::cos(x); }, -1000.0f, 1000.0f},
        {"Tan", Mathf::Tan, [](double x) { return std::tan(x); }, -10.0f, 10.0f},
        {"Asin", Mathf::Asin, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
        {"Acos", Mathf::Acos, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
        {"Atan", Mathf::Atan, [](double x) { return std::atan(x); }, -100.0f, 100.0f},
        {"Exp", Mathf::Exp, [](double x) { return std::exp(x); }, -87.0f, 88.0f},
        {"Exp2", Mathf::Exp2, [](double x) { return std::exp2(x); }, -125.0f, 127.0f},
        {"Log", Mathf::Log, [](double x) { return std::log(x); }, 1e-30f, 1e30f},
        {"Log2", Mathf::Log2, [](double x) { return std::log2(x); }, 1e-30f, 1e30f},
        {"Cbrt", Mathf::Cbrt, [](double x) { return std::cbrt(x); }, -1e6f, 1e6f},
    };
    // One engine runs through the whole table and on into the Atan2 and Pow loop, so adding or
    // moving a row changes the inputs drawn after it.
    std::mt19937 random(11);
    for (const Function& function : functions) {
        std::uniform_real_distribution<float> wide(function.low, function.high);
        // A uniform draw over a range like 1e-30 to 1e30 hardly ever lands near zero, so every
        // second sample comes from -1 to 1 instead.
        std::uniform_real_distribution<float> near(-1.0f, 1.0f);
        std::int64_t worst = 0;
        float worstAt = 0.0f;
        for (int i = 0; i < 20000; ++i) {
            float x = i % 2 == 0 ? wide(random) : near(random);
            // Keeps logarithms off zero and negatives: a near draw of -0.5 becomes 0.5, and a draw
            // of 0 becomes 1e-30.
            if (function.low > 0.0f) x = std::fabs(x) + function.low;
            const std::int64_t apart = UlpsApart(function.ours(x), static_cast<float>(function.truth(x)));
            if (apart > worst) {
                worst = apart;
                worstAt = x;
            }
        }
        // Checking the worst case after the loop gives one message per function, and EXPECT lets
        // the remaining functions still be measured.
        EXPECT_LE(worst, 1) << function.name << " at " << worstAt;
    }

    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    // Bases stay non-negative because a negative one with a fractional power has no real result.
    // The top of the range, 20^8 = 2.56e10, fits a float easily.
    std::uniform_real_distribution<float> base(0.0f, 20.0f);
    std::uniform_real_distribution<float> power(-8.0f, 8.0f);
    for (int i = 0; i < 20000; ++i) {
        const float y = coordinate(random);
        const float x = coordinate(random);
        ASSERT_LE(UlpsApart(Mathf::Atan2(y, x), static_cast<float>(std::atan2(double{y}, double{x}))), 1)
            << y << ", " << x;
        const float b = base(random);
        const float p = power(random);
        ASSERT_LE(UlpsApart(Mathf::Pow(b, p), static_cast<float>(std::pow(double{b}, double{p}))), 1) << b << "^" << p;
    }
}

// Replays hold poses worked out with either, so the pair must agree with the single functions bit for bit, also
// past the angles whose quarter turns still fit an integer.
TEST(MathfFunctions, SinCosIsSinAndCosToTheBit) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> turn(-7.0f, 7.0f);
    std::uniform_real_distribution<float> exponent(-30.0f, 38.0f);
    // 3e38 is about 1.9e38 quarter turns, far beyond a 64-bit integer, while 4.6e18 still fits
    // one.
    std::vector<float> angles = {0.0f, -0.0f, Mathf::PI / 4, -Mathf::PI / 2, 3e38f, -1e19f, 4.6e18f,
                                 Mathf::Infinity, std::numeric_limits<float>::quiet_NaN()};
    // Even draws cover a little more than one turn either way. Odd ones draw the power of ten, so
    // tiny and huge angles are equally likely, and take their sign from the second draw.
    for (int i = 0; i < 20000; ++i)
        angles.push_back(i % 2 == 0 ? turn(random) : std::copysign(std::pow(10.0f, exponent(random)), turn(random)));
    for (const float angle : angles) {
        float sine = 0.0f;
        float cosine = 0.0f;
        Mathf::SinCos(angle, sine, cosine);
        // Comparing bits tells -0.0 from 0.0 and lets a NaN match the same NaN, neither of which
        // == would do.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(sine), std::bit_cast<std::uint32_t>(Mathf::Sin(angle))) << angle;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(cosine), std::bit_cast<std::uint32_t>(Mathf::Cos(angle))) << angle;
    }
}

// What callers count on being exact, and the C library's answers at the edges.
TEST(MathfFunctions, GiveExactValuesAndTheCLibrarysSpecialCases) {
    const float inf = Mathf::Infinity;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // These are the exponents of the normal floats, where each power of two is exact, so equality
    // can be asked for.
    for (int k = -126; k <= 127; ++k) {
        ASSERT_EQ(Mathf::Exp2(static_cast<float>(k)), std::ldexp(1.0f, k)) << k;
        ASSERT_EQ(Mathf::Log2(std::ldexp(1.0f, k)), static_cast<float>(k)) << k;
    }
    for (int n = -20; n <= 20; ++n) ASSERT_EQ(Mathf::Cbrt(static_cast<float>(n * n * n)), static_cast<float>(n)) << n;
    EXPECT_EQ(Mathf::Pow(2.0f, 10.0f), 1024.0f);
    EXPECT_EQ(Mathf::Pow(-3.0f, 3.0f), -27.0f);
    EXPECT_EQ(Mathf::Pow(-3.0f, 2.0f), 9.0f);

    struct Case {
        const char* what;
        float got;
        float expected;
    };
    // Out-of-range results belong here as well: e^100 is about 2.7e43 and becomes infinity, and
    // 2^-200 lies below the smallest denormal, 2^-149, and becomes 0.
    const Case cases[] = {
        {"Sin(-0)", Mathf::Sin(-0.0f), -0.0f},
        {"Cos(0)", Mathf::Cos(0.0f), 1.0f},
        {"Tan(-0)", Mathf::Tan(-0.0f), -0.0f},
        {"Asin(1)", Mathf::Asin(1.0f), Mathf::PI / 2},
        {"Acos(1)", Mathf::Acos(1.0f), 0.0f},
        {"Acos(-1)", Mathf::Acos(-1.0f), Mathf::PI},
        {"Atan(inf)", Mathf::Atan(inf), Mathf::PI / 2},
        {"Atan2(0, -0)", Mathf::Atan2(0.0f, -0.0f), Mathf::PI},
        {"Atan2(-0, -1)", Mathf::Atan2(-0.0f, -1.0f), -Mathf::PI},
        {"Atan2(-0, 1)", Mathf::Atan2(-0.0f, 1.0f), -0.0f},
        {"Atan2(1, -0)", Mathf::Atan2(1.0f, -0.0f), Mathf::PI / 2},
        {"Atan2(-inf, -inf)", Mathf::Atan2(-inf, -inf), -3 * Mathf::PI / 4},
        {"Atan2(1, inf)", Mathf::Atan2(1.0f, inf), 0.0f},
        {"Exp(-inf)", Mathf::Exp(-inf), 0.0f},
        {"Exp(100)", Mathf::Exp(100.0f), inf},
        {"Exp2(-200)", Mathf::Exp2(-200.0f), 0.0f},
        {"Exp2(1e30)", Mathf::Exp2(1e30f), inf},
        {"Log(0)", Mathf::Log(0.0f), -inf},
        {"Log(inf)", Mathf::Log(inf), inf},
        {"Log2(-0)", Mathf::Log2(-0.0f), -inf},
        {"Pow(nan, 0)", Mathf::Pow(nan, 0.0f), 1.0f},
        {"Pow(1, nan)", Mathf::Pow(1.0f, nan), 1.0f},
        {"Pow(-0, -3)", Mathf::Pow(-0.0f, -3.0f), -inf},
        {"Pow(-0, 3)", Mathf::Pow(-0.0f, 3.0f), -0.0f},
        {"Pow(0.5, inf)", Mathf::Pow(0.5f, inf), 0.0f},
        {"Pow(2, -inf)", Mathf::Pow(2.0f, -inf), 0.0f},
        {"Pow(-inf, 3)", Mathf::Pow(-inf, 3.0f), -inf},
        {"Cbrt(-0)", Mathf::Cbrt(-0.0f), -0.0f},
        {"Cbrt(-inf)", Mathf::Cbrt(-inf), -inf},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.what;
        // 0.0 == -0.0 holds, so the line above cannot see a lost sign.
        EXPECT_EQ(std::signbit(c.got), std::signbit(c.expected)) << c.what;
    }
    // NaN equals nothing, itself included, so these cannot be rows of the table above.
    for (const float got : {Mathf::Sin(inf), Mathf::Cos(nan), Mathf::Tan(-inf), Mathf::Asin(1.5f), Mathf::Acos(-2.0f),
                            Mathf::Atan2(nan, 1.0f), Mathf::Log(-1.0f), Mathf::Log2(nan), Mathf::Pow(-2.0f, 0.5f),
                            Mathf::Exp(nan), Mathf::Cbrt(nan)})
        EXPECT_TRUE(std::isnan(got));
}

} // namespace
} // namespace ember
