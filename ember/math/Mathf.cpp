#include "ember/math/Mathf.h"

namespace ember {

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
