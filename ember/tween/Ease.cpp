/*
 * Computes eased progress from a time fraction. EaseValue settles both ends itself and sends
 * everything between to one formula per ease, sharing helpers for the power and bounce families.
 */
#include "ember/tween/Ease.h"

#include "ember/math/Mathf.h"

#include <cmath>

namespace ember {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;

// Repeated multiplication, meant for small whole exponents; n = 0 gives 1.
float Pow(float t, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// The power family shares one shape: in = t^n, out mirrors it, in-out joins the halves.
float PowerIn(float t, int n) { return Pow(t, n); }
float PowerOut(float t, int n) { return 1 - Pow(1 - t, n); }
// The factor 2^(n-1) makes both halves reach 0.5 at the middle. For n = 2, t = 0.25 gives 2 *
// 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float PowerInOut(float t, int n) { return t < 0.5f ? Pow(2.f, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2; }

// Four parabolas of equal steepness that touch 1 where they join. The first rises from 0; the
// others dip to 0.75, 0.9375 and 0.984375, and the last ends at 1. The shifts and offsets depend
// on n and d, so changing one alone opens gaps at the joins.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float EaseValue(Ease ease, float t) {
    // Some formulas miss their ends: InExpo at 0 would give 2^-10, about 0.001. These exits make
    // the ends exact and keep the square roots below within their domain.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - Mathf::Cos(t * kPi / 2);
    case Ease::OutSine: return Mathf::Sin(t * kPi / 2);
    case Ease::InOutSine: return -(Mathf::Cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return PowerIn(t, 2);
    case Ease::OutQuad: return PowerOut(t, 2);
    case Ease::InOutQuad: return PowerInOut(t, 2);
    case Ease::InCubic: return PowerIn(t, 3);
    case Ease::OutCubic: return PowerOut(t, 3);
    case Ease::InOutCubic: return PowerInOut(t, 3);
    case Ease::InQuart: return PowerIn(t, 4);
    case Ease::OutQuart: return PowerOut(t, 4);
    case Ease::InOutQuart: return PowerInOut(t, 4);
    case Ease::InQuint: return PowerIn(t, 5);
    case Ease::OutQuint: return PowerOut(t, 5);
    case Ease::InOutQuint: return PowerInOut(t, 5);
    case Ease::InExpo: return Mathf::Exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - Mathf::Exp2(-10 * t);
    case Ease::InOutExpo: return t < 0.5f ? Mathf::Exp2(20 * t - 10) / 2 : (2 - Mathf::Exp2(-20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - Pow(-2 * t + 2, 2)) + 1) / 2;
    // With this kBack the curve dips to about -0.1 near t = 0.42 before rising.
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * Pow(t - 1, 3) + kBack * Pow(t - 1, 2);
    case Ease::InOutBack: {
        constexpr float c = kBack * 1.525f;
        return t < 0.5f ? (Pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                        : (Pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
    }
    case Ease::InElastic: return -Mathf::Exp2(10 * t - 10) * Mathf::Sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic: return Mathf::Exp2(-10 * t) * Mathf::Sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
        constexpr float c = 2 * kPi / 4.5f;
        return t < 0.5f ? -(Mathf::Exp2(20 * t - 10) * Mathf::Sin((20 * t - 11.125f) * c)) / 2
                        : (Mathf::Exp2(-20 * t + 10) * Mathf::Sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    // The in form is the out form turned round in both time and value.
    case Ease::InBounce: return 1 - BounceOut(1 - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) / 2 : (1 + BounceOut(2 * t - 1)) / 2;
    }
    // Reached just for a value outside the enumerators, which then behaves as Linear.
    return t;
}

} // namespace ember
