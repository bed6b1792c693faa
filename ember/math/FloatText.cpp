#include "ember/math/FloatText.h"

#include <charconv>
#include <cmath>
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
    // denormal) exactly, so the digit after the seventh is read, not rounded. to_chars ignores the locale.
    char exact[160];
    const auto written = std::to_chars(exact, exact + sizeof exact - 1, std::fabs(static_cast<double>(value)),
                                       std::chars_format::scientific, 120);
    *written.ptr = '\0';
    // exact reads "d.ddd...e±x": gather the leading digits around the point.
    char digits[kSignificantDigits];
    digits[0] = exact[0];
    for (int i = 1; i < kSignificantDigits; ++i) digits[i] = exact[i + 1];
    int exponent = std::atoi(std::strchr(exact, 'e') + 1);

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
        text += exponent < 0 ? "E-" : "E+";
        if (std::abs(exponent) < 10) text += '0';
        text += std::to_string(std::abs(exponent));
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
