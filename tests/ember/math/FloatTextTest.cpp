/*
 * Runs a table of floats through FloatText and compares each result with the expected text,
 * covering plain decimals, the exponent form, the rounding between them and the special values.
 */
#include "ember/math/FloatText.h"

#include <gtest/gtest.h>

#include <limits>

namespace ember {
namespace {

struct FloatTextCase {
    float value;
    const char* text;
};

TEST(FloatText, WritesTheGeneralFormWithSevenSignificantDigits) {
    const float inf = std::numeric_limits<float>::infinity();
    // Digits beyond the seventh are rounded off, so 1.23456789 becomes 1.234568, and trailing
    // zeros are dropped. Minus zero loses its sign. Floats near 1234567 lie 0.125 apart, so the
    // inputs ending in .5 are exact ties and really test the tie rule.
    const FloatTextCase cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {1.0f, "1"},
        {2.5f, "2.5"},
        {-3.5f, "-3.5"},
        {0.1f, "0.1"},
        {100.0f, "100"},
        {123.456f, "123.456"},
        {337.5f, "337.5"},
        {1234567.0f, "1234567"},
        {9999999.0f, "9999999"},
        {1.23456789f, "1.234568"},
        {123456.7f, "123456.7"},
        {0.00012345f, "0.00012345"},
        {0.0001f, "0.0001"},
        // Halves round away from zero, not to even.
        {1234567.5f, "1234568"},
        {1234568.5f, "1234569"},
        {-1234568.5f, "-1234569"},
        // The exponent form: ten million and up, and below 0.0001.
        {10000000.0f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {-12345678.0f, "-1.234568E+07"},
        {123456789.0f, "1.234568E+08"},
        {1e15f, "1E+15"},
        {0.00001f, "1E-05"},
        {-0.00001f, "-1E-05"},
        {0.000025f, "2.5E-05"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
        // Rounding decides the form: these round up across the boundaries.
        {9999999.5f, "1E+07"},
        {0.000099999995f, "0.0001"},
        {0.00009999999f, "9.999999E-05"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const FloatTextCase& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << "value " << c.value;
}

} // namespace
} // namespace ember
