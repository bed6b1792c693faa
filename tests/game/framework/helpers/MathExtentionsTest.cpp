/*
 * Checks number formatting and percentage rolls against fixed expectations. The formatting tests
 * compare exact strings, from plain small values up to the largest finite float and the non-finite
 * ones. The roll test records a seeded sequence of draws, then rewinds the generator to the same
 * seed for each percentage and predicts every roll from the recorded draw.
 */
#include "game/framework/helpers/MathExtentions.h"
#include "ember/core/Random.h"
#include "support/FreshProcess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(MathExtentions, ConvertToKBMTable) {
    // The suffix is picked before rounding, so a value just under a limit keeps the smaller unit:
    // 999.996 prints as 1000.00 with no K, and 999999 as 1000.00K rather than 1.00M. Negative
    // values get three decimals and no suffix, whatever their size.
    const struct {
        float value;
        const char* text;
    } table[] = {
        {0.0f, "0.00"},           {0.005f, "0.005"},       {0.0004f, "0.000"},      {7.0f, "7.00"},
        {999.0f, "999.00"},       {999.996f, "1000.00"},   {1000.0f, "1.00K"},      {1500.0f, "1.50K"},
        {12345.0f, "12.35K"},     {999999.0f, "1000.00K"}, {1000000.0f, "1.00M"},   {1234567.0f, "1.23M"},
        {2500000000.0f, "2.50B"}, {-5.0f, "-5.000"},       {-1500.0f, "-1500.000"},
    };
    for (const auto& row : table) EXPECT_EQ(MathExtentions::ConvertToKBM(row.value), row.text) << row.value;
}

TEST(MathExtentions, ConvertToKBMKeepsTheLargestSuffixAndNamesNonFiniteValues) {
    EXPECT_EQ(MathExtentions::ConvertToKBM(1.5e21f), "1.50S");
    EXPECT_EQ(MathExtentions::ConvertToKBM(1e24f), "1000.00S");
    EXPECT_EQ(MathExtentions::ConvertToKBM(2.5e27f), "2500000.00S");
    // The maximum is about 3.4e38, or 3.4e17 S. Only the ending is compared: at that size the
    // number has no fraction left, so the decimals must be zeros.
    const std::string largest = MathExtentions::ConvertToKBM(std::numeric_limits<float>::max());
    EXPECT_EQ(largest.substr(largest.size() - 4), ".00S") << largest;
    EXPECT_EQ(MathExtentions::ConvertToKBM(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(MathExtentions::ConvertToKBM(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(MathExtentions::ConvertToKBM(std::nanf("")), "NaN");
}

// Each roll is r <= percentage for one draw r of Range(0, 100): replaying the seed gives the draws.
TEST(MathExtentions, ProbabilityPassesExactlyTheDrawsAtOrBelowThePercentage) {
    constexpr uint32_t kSeed = 2024;
    constexpr int kRolls = 2000;
    std::vector<int> draws;
    testing_support::FreshProcess process(kSeed);
    for (int i = 0; i < kRolls; ++i) draws.push_back(ember::Random::Range(0, 100));
    ASSERT_NE(std::count(draws.begin(), draws.end(), 0), 0) << "the seed must reach both ends";
    ASSERT_NE(std::count(draws.begin(), draws.end(), 99), 0);

    // The cases sit around both ends of the draws: -1 passes none, 0 passes only a draw of 0, 98
    // still fails on 99, and 99 and 100 pass all.
    const int intCases[] = {-1, 0, 50, 98, 99, 100};
    for (int p : intCases) {
        // Reseeding before each percentage lines roll i up with draws[i]; this holds only while
        // one call consumes exactly one draw.
        ember::Random::InitState(kSeed);
        for (int i = 0; i < kRolls; ++i) ASSERT_EQ(MathExtentions::Probability(p), draws[i] <= p) << p << " roll " << i;
    }
    // NaN compares false with every draw, so it must never pass.
    const float floatCases[] = {-0.5f, 0.0f, 0.5f, 98.5f, 99.0f, std::nanf("")};
    for (float p : floatCases) {
        ember::Random::InitState(kSeed);
        for (int i = 0; i < kRolls; ++i)
            ASSERT_EQ(MathExtentions::Probability(p), static_cast<float>(draws[i]) <= p) << p << " roll " << i;
    }
}
