#include "ember/math/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ember {

namespace {

constexpr int kSignificantDigits = 7;

} // namespace

std::string FloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    if (value == 0.0f) return "0";

    // Every float has a finite decimal expansion; 120 digits after the point hold the longest one (the smallest
    // denormal) exactly, so the digit after the seventh is read, not rounded by the C library.
    char exact[160];
    std::snprintf(exact, sizeof exact, "%.120e", std::fabs(static_cast<double>(value)));
    char digits[kSignificantDigits + 1];
    digits[0] = exact[0];
    for (int i = 1; i < kSignificantDigits; ++i) digits[i] = exact[i + 1];
    digits[kSignificantDigits] = '\0';
    const char* exponentText = std::strchr(exact, 'e');
    int exponent = std::atoi(exponentText + 1);

    // Half away from zero: the eighth digit alone decides.
    if (exact[kSignificantDigits + 1] >= '5') {
        int i = kSignificantDigits - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits[0] = '1';
            ++exponent;
        }
    }
    int length = kSignificantDigits;
    while (length > 1 && digits[length - 1] == '0') --length;

    std::string text = value < 0.0f ? "-" : "";
    if (exponent >= kSignificantDigits || exponent < -4) {
        text += digits[0];
        if (length > 1) {
            text += '.';
            text.append(digits + 1, length - 1);
        }
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        text += suffix;
    } else if (exponent < 0) {
        text += "0.";
        text.append(static_cast<size_t>(-exponent - 1), '0');
        text.append(digits, length);
    } else {
        const int integerDigits = exponent + 1;
        if (length <= integerDigits) {
            text.append(digits, length);
            text.append(static_cast<size_t>(integerDigits - length), '0');
        } else {
            text.append(digits, integerDigits);
            text += '.';
            text.append(digits + integerDigits, length - integerDigits);
        }
    }
    return text;
}

} // namespace ember
