// MathExtentions: chance rolls on the shared generator and the short money format with magnitude suffixes.
// The format keeps "S" for every value past 10^21 rather than running out of suffixes, and names the
// non-finite values ("Infinity", "-Infinity", "NaN") instead of dividing them for ever.
#pragma once

#include <array>
#include <string>

class MathExtentions {
public:
    // True for (percentage + 1) draws of 100: 0 passes once, 99 and above always, negatives never.
    static bool Probability(int percentage);
    // Draws the same integer 0..99; NaN never passes.
    static bool Probability(float percentage);
    static std::string ConvertToKBM(float value);

private:
    static inline const std::array<std::string, 8> _suffix = {"", "K", "M", "B", "T", "Q", "QU", "S"};
};
