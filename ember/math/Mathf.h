// Mathf: the scalar helpers of the engine, 32-bit float throughout, angles in degrees unless a name says radians.
// Functions are total: an empty range or a zero length gives a defined result instead of a NaN.
#pragma once

#include <cmath>
#include <limits>

namespace ember {

struct Mathf {
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 57.29578f;
    // The smallest positive float (a denormal), the floor of Approximately's tolerance.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b, so callers can feed an empty range without dividing by zero.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    // Relative tolerance of 1e-6, so it works for large magnitudes as well as near zero.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // Critically damped spring towards target. Never overshoots: on passing the target it lands on it and the
    // velocity becomes 0. smoothTime is clamped to at least 0.0001; maxSpeed limits the speed (pass Infinity for none).
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float MoveTowards(float current, float target, float maxDelta);

    // 1 for zero and positive values, so a product with Sign never vanishes.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float f) { return std::fabs(f); }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }

    static float Sqrt(float f) { return std::sqrt(f); }
    // Our own, not the C library's: its functions round apart from one platform to the next, and a replay has
    // to end in the same state everywhere. Within an ulp or so of the true value; NaN and infinities as in C.
    static float Sin(float radians);
    static float Cos(float radians);
    // Both at once, the same to the bit as Sin and Cos: the angle is reduced once.
    static void SinCos(float radians, float& sine, float& cosine);
    static float Tan(float radians);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Pow(float f, float p);
    static float Exp(float power);
    static float Exp2(float power);
    static float Log(float f);
    static float Log2(float f);
    static float Cbrt(float f);

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Halves go to the even neighbour: Round(0.5) is 0, Round(1.5) is 2, Round(-2.5) is -2.
    static float Round(float f);
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    static int RoundToInt(float f) { return static_cast<int>(Round(f)); }

    // t wrapped into [0, length): Repeat(-1, 3) is 2.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    // t bouncing between 0 and length.
    static float PingPong(float t, float length) {
        const float wrapped = Repeat(t, length * 2.0f);
        return length - std::fabs(wrapped - length);
    }
    // Shortest signed difference from current to target, in (-180, 180].
    static float DeltaAngle(float current, float target);
    // Like Lerp, but along the shorter way round the circle.
    static float LerpAngle(float a, float b, float t);
};

} // namespace ember
