#include "ember/math/Mathf.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ember {
namespace {

// The functions below work in double with + - * / and sqrt only (all exactly rounded by IEEE 754, so alike on
// every platform) and round to float once at the end, which leaves them within about half an ulp of the truth.

constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kTwoOverPi = 0.6366197723675814;
// Cody-Waite splits: the high parts end in zero bits, so a multiple by a whole number below 2^20 is exact.
constexpr double kHalfPiHigh = 1.5707963267341256;
constexpr double kHalfPiLow = 6.077100506506192e-11;
constexpr double kLn2 = 0.6931471805599453;
constexpr double kLn2High = 0.6931471803691238;
constexpr double kLn2Low = 1.9082149292705877e-10;
constexpr double kInvLn2 = 1.4426950408889634;
constexpr double kSqrtHalf = 0.7071067811865476;

// Taylor coefficient 1/n!, computed by the compiler in exact IEEE steps.
constexpr double InverseFactorial(int n) {
    double value = 1.0;
    for (int i = 2; i <= n; ++i) value /= i;
    return value;
}

// The series' coefficients from the highest power down, the sign of each term folded in.
template <int kHighest, int kLowest> constexpr std::array<double, (kHighest - kLowest) / 2 + 1> AlternatingSeries() {
    std::array<double, (kHighest - kLowest) / 2 + 1> terms{};
    for (int n = kHighest, i = 0; n >= kLowest; n -= 2, ++i)
        terms[i] = (n / 2) % 2 == 0 ? InverseFactorial(n) : -InverseFactorial(n);
    return terms;
}

constexpr auto kSinTerms = AlternatingSeries<15, 3>();
constexpr auto kCosTerms = AlternatingSeries<16, 2>();

constexpr auto kExpTerms = [] {
    std::array<double, 14> terms{};
    for (int n = 13, i = 0; n >= 0; --n, ++i) terms[i] = InverseFactorial(n);
    return terms;
}();

// 1/n for odd n from the highest down: the atan and atanh series.
template <int kHighest> constexpr std::array<double, kHighest / 2 + 1> OddReciprocals() {
    std::array<double, kHighest / 2 + 1> terms{};
    for (int n = kHighest, i = 0; n >= 1; n -= 2, ++i) terms[i] = 1.0 / n;
    return terms;
}

constexpr auto kAtanTerms = OddReciprocals<17>();
constexpr auto kAtanhTerms = OddReciprocals<23>();

template <size_t kCount> double Horner(const std::array<double, kCount>& terms, double x) {
    double sum = terms[0];
    for (size_t i = 1; i < kCount; ++i) sum = sum * x + terms[i];
    return sum;
}

// sin and cos of |r| <= pi/4; the first dropped terms are below 1e-13.
double SinKernel(double r) {
    const double r2 = r * r;
    // A zero keeps its sign.
    return r == 0.0 ? r : r + r * r2 * Horner(kSinTerms, r2);
}

double CosKernel(double r) { return 1.0 + r * r * Horner(kCosTerms, r * r); }

// x = quadrant * pi/2 + remainder, |remainder| <= pi/4.
struct Reduced {
    int quadrant;
    double remainder;
};

Reduced ReduceQuarterTurns(double x) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    const double remainder = (x - k * kHalfPiHigh) - k * kHalfPiLow;
    // The low two bits of a whole number that fits an integer are its quadrant, negative ones included.
    if (std::fabs(k) < 0x1p62) return {static_cast<int>(static_cast<int64_t>(k) & 3), remainder};
    return {static_cast<int>(std::fmod(k, 4.0) + 4.0) % 4, remainder};
}

double SinOf(double x) {
    const Reduced reduced = ReduceQuarterTurns(x);
    switch (reduced.quadrant) {
    case 0: return SinKernel(reduced.remainder);
    case 1: return CosKernel(reduced.remainder);
    case 2: return -SinKernel(reduced.remainder);
    default: return -CosKernel(reduced.remainder);
    }
}

double CosOf(double x) {
    const Reduced reduced = ReduceQuarterTurns(x);
    switch (reduced.quadrant) {
    case 0: return CosKernel(reduced.remainder);
    case 1: return -SinKernel(reduced.remainder);
    case 2: return -CosKernel(reduced.remainder);
    default: return SinKernel(reduced.remainder);
    }
}

// Two halvings, atan(a) = 2 atan(a / (1 + sqrt(1 + a^2))), bring [0, 1] to [0, tan(pi/16)], where the series
// a - a^3/3 + a^5/5 ... has dropped below 1e-14 by its ninth term.
double AtanOf(double x) {
    double a = std::fabs(x);
    const bool inverted = a > 1.0;
    if (inverted) a = 1.0 / a;
    a = a / (1.0 + std::sqrt(1.0 + a * a));
    a = a / (1.0 + std::sqrt(1.0 + a * a));
    double result = 4.0 * a * Horner(kAtanTerms, -(a * a));
    if (inverted) result = kHalfPi - result;
    return std::copysign(result, x);
}

double Atan2Of(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    if (x == 0.0) return y == 0.0 ? (std::signbit(x) ? std::copysign(kPi, y) : y) : std::copysign(kHalfPi, y);
    if (std::isinf(x)) {
        if (std::isinf(y)) return std::copysign(x > 0.0 ? kHalfPi / 2.0 : 3.0 * kHalfPi / 2.0, y);
        return x > 0.0 ? std::copysign(0.0, y) : std::copysign(kPi, y);
    }
    const double angle = AtanOf(y / x);
    if (x > 0.0) return angle;
    return std::signbit(y) ? angle - kPi : angle + kPi;
}

double ExpOf(double x) {
    if (std::isnan(x)) return x;
    if (x > 710.0) return std::numeric_limits<double>::infinity();
    if (x < -746.0) return 0.0;
    const double k = std::floor(x * kInvLn2 + 0.5);
    const double r = (x - k * kLn2High) - k * kLn2Low;
    return std::ldexp(Horner(kExpTerms, r), static_cast<int>(k));
}

// log(m * 2^e) with m in [sqrt(1/2), sqrt(2)): log(m) = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.172.
struct LogParts {
    int exponent;
    double logMantissa;
};

LogParts LogPartsOf(double x) {
    int exponent = 0;
    double m = std::frexp(x, &exponent);
    if (m < kSqrtHalf) {
        m *= 2.0;
        --exponent;
    }
    const double s = (m - 1.0) / (m + 1.0);
    return {exponent, 2.0 * s * Horner(kAtanhTerms, s * s)};
}

// NaN for negative and NaN input, -inf at 0, +inf at +inf; false where the general path applies.
bool LogSpecial(double x, double& result) {
    if (std::isnan(x) || x < 0.0) {
        result = std::numeric_limits<double>::quiet_NaN();
    } else if (x == 0.0) {
        result = -std::numeric_limits<double>::infinity();
    } else if (std::isinf(x)) {
        result = x;
    } else {
        return false;
    }
    return true;
}

double LogOf(double x) {
    double special = 0.0;
    if (LogSpecial(x, special)) return special;
    const LogParts parts = LogPartsOf(x);
    return parts.exponent * kLn2High + (parts.exponent * kLn2Low + parts.logMantissa);
}

bool IsWhole(double f) { return std::floor(f) == f; }
bool IsOddWhole(double f) { return IsWhole(f) && std::fabs(std::fmod(f, 2.0)) == 1.0; }

} // namespace

float Mathf::Sin(float radians) {
    return std::isfinite(radians) ? static_cast<float>(SinOf(radians)) : radians - radians;
}

float Mathf::Cos(float radians) {
    return std::isfinite(radians) ? static_cast<float>(CosOf(radians)) : radians - radians;
}

void Mathf::SinCos(float radians, float& sine, float& cosine) {
    if (!std::isfinite(radians)) {
        sine = cosine = radians - radians;
        return;
    }
    const Reduced reduced = ReduceQuarterTurns(radians);
    const double s = SinKernel(reduced.remainder);
    const double c = CosKernel(reduced.remainder);
    switch (reduced.quadrant) {
    case 0: sine = static_cast<float>(s), cosine = static_cast<float>(c); break;
    case 1: sine = static_cast<float>(c), cosine = static_cast<float>(-s); break;
    case 2: sine = static_cast<float>(-s), cosine = static_cast<float>(-c); break;
    default: sine = static_cast<float>(-c), cosine = static_cast<float>(s); break;
    }
}

float Mathf::Tan(float radians) {
    if (!std::isfinite(radians)) return radians - radians;
    const Reduced reduced = ReduceQuarterTurns(radians);
    const double sine = SinKernel(reduced.remainder);
    const double cosine = CosKernel(reduced.remainder);
    return static_cast<float>(reduced.quadrant % 2 == 0 ? sine / cosine : -cosine / sine);
}

float Mathf::Asin(float f) {
    if (!(std::fabs(f) <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    const double x = f;
    return static_cast<float>(AtanOf(x / std::sqrt((1.0 - x) * (1.0 + x))));
}

float Mathf::Acos(float f) {
    if (!(std::fabs(f) <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    const double x = f;
    return static_cast<float>(2.0 * AtanOf(std::sqrt((1.0 - x) / (1.0 + x))));
}

float Mathf::Atan(float f) { return static_cast<float>(AtanOf(f)); }

float Mathf::Atan2(float y, float x) { return static_cast<float>(Atan2Of(y, x)); }

float Mathf::Exp(float power) { return static_cast<float>(ExpOf(power)); }

float Mathf::Exp2(float power) {
    if (!std::isfinite(power)) return static_cast<float>(ExpOf(power));
    // Whole powers come out exact: the fraction is 0 and exp(0) is 1.
    const double whole = std::floor(static_cast<double>(power) + 0.5);
    const double fraction = power - whole;
    return static_cast<float>(std::ldexp(ExpOf(fraction * kLn2), static_cast<int>(std::clamp(whole, -2000.0, 2000.0))));
}

float Mathf::Log(float f) { return static_cast<float>(LogOf(f)); }

float Mathf::Log2(float f) {
    double special = 0.0;
    if (LogSpecial(f, special)) return static_cast<float>(special);
    // Powers of two come out exact: their mantissa is 1, whose log is 0.
    const LogParts parts = LogPartsOf(f);
    return static_cast<float>(parts.exponent + parts.logMantissa * kInvLn2);
}

float Mathf::Pow(float f, float p) {
    const double base = f;
    const double power = p;
    if (power == 0.0 || base == 1.0) return 1.0f;
    if (std::isnan(base) || std::isnan(power)) return std::numeric_limits<float>::quiet_NaN();
    const double magnitude = std::fabs(base);
    if (std::isinf(power)) {
        if (magnitude == 1.0) return 1.0f;
        return (magnitude > 1.0) == (power > 0.0) ? Infinity : 0.0f;
    }
    if (base < 0.0 && !IsWhole(power)) return std::numeric_limits<float>::quiet_NaN();
    const bool negative = std::signbit(base) && IsOddWhole(power);
    double result = 0.0;
    if (magnitude == 0.0) {
        result = power > 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (std::isinf(magnitude)) {
        result = power > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else {
        result = ExpOf(power * LogOf(magnitude));
    }
    return static_cast<float>(negative ? -result : result);
}

float Mathf::Cbrt(float f) {
    if (f == 0.0f || !std::isfinite(f)) return f;
    const double magnitude = std::fabs(static_cast<double>(f));
    double root = ExpOf(LogOf(magnitude) / 3.0);
    // One Newton step takes the double guess to well below a float's ulp, so perfect cubes come out whole.
    root -= (root * root * root - magnitude) / (3.0 * root * root);
    return std::copysign(static_cast<float>(root), f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float offset = current - target;
    const float change = Clamp(offset, -maxChange, maxChange);
    // Only a capped step moves the target; recomputing it otherwise would add rounding.
    const float limitedTarget = change == offset ? target : current - change;
    const float spring = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * spring) * decay;
    float result = limitedTarget + (change + spring) * decay;
    if ((target - current) * (result - target) > 0.0f) {
        result = target;
        currentVelocity = 0.0f;
    }
    return result;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::Round(float f) {
    float rounded = std::round(f);
    if (std::fabs(rounded - f) == 0.5f && std::fmod(rounded, 2.0f) != 0.0f) rounded -= std::copysign(1.0f, f);
    return rounded;
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

} // namespace ember
