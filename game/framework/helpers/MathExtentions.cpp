#include "game/framework/helpers/MathExtentions.h"

#include "ember/core/Random.h"
#include "ember/math/FloatText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Fixed-point text with `decimals` digits, rounded half away from zero on the exact value. A float's exact
// expansion has at most 149 digits after the point, so 150 leave nothing to be rounded by to_chars itself.
std::string FixedText(float value, int decimals) {
    char exact[256];
    const auto end =
        std::to_chars(exact, exact + sizeof exact, std::fabs(static_cast<double>(value)), std::chars_format::fixed, 150)
            .ptr;
    const char* point = std::find(exact, end, '.');
    std::string digits(static_cast<const char*>(exact), point);
    digits.append(point + 1, point + 1 + decimals);
    if (point[1 + decimals] >= '5') {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    std::string text = value < 0.0f ? "-" : "";
    text.append(digits, 0, digits.size() - static_cast<size_t>(decimals));
    text += '.';
    text.append(digits, digits.size() - static_cast<size_t>(decimals));
    return text;
}

} // namespace

bool MathExtentions::Probability(int percentage) { return ember::Random::Range(0, 100) <= percentage; }

bool MathExtentions::Probability(float percentage) {
    return static_cast<float>(ember::Random::Range(0, 100)) <= percentage;
}

std::string MathExtentions::ConvertToKBM(float value) {
    if (!std::isfinite(value)) return ember::FloatText(value);
    size_t i = 0;
    while (value >= 1000.0f && i + 1 < _suffix.size()) {
        ++i;
        value /= 1000.0f;
    }
    if (value < 0.01f && value != 0.0f) return FixedText(value, 3) + _suffix[i];
    return FixedText(value, 2) + _suffix[i];
}
