/*
 * Holds the Vector3 operations that need a square root, trigonometry or Mathf, plus the
 * projections and the spring step built on them.
 */
#include "ember/math/Vector3.h"

#include "ember/math/Mathf.h"

#include <cmath>

namespace ember {

float Vector3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vector3 Vector3::normalized() const {
    const float length = magnitude();
    return length > 1e-5f ? *this / length : zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float distance = toTarget.magnitude();
    // Landing on the target exactly stops repeated calls from hovering around it.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    return Mathf::Acos(Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    const float sqrLength = vector.sqrMagnitude();
    if (sqrLength <= maxLength * maxLength) return vector;
    return vector / std::sqrt(sqrLength) * maxLength;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < 1e-12f) return zero();
    // Dividing by the squared length lets onNormal have other lengths: (3, 4, 0) onto (0, 2, 0) is
    // 8 / 4 = 2, giving (0, 4, 0).
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

// A nearly zero normal projects to zero, so the vector comes back unchanged.
Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) { return vector - Project(vector, planeNormal); }

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): smoothTime 0.2 and deltaTime 0.02 give x = 0.2 and a decay of about
    // 0.819.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 offset = current - target;
    // With maxSpeed 10 and smoothTime 0.5, the spring sees an offset of at most 5.
    const Vector3 change = ClampMagnitude(offset, maxSpeed * smoothTime);
    // Only a capped step moves the target; recomputing it otherwise would add rounding.
    const Vector3 limitedTarget =
        change.x == offset.x && change.y == offset.y && change.z == offset.z ? target : current - change;
    // spring must be computed from the old velocity before the next line overwrites it; both
    // results then share the same decay.
    const Vector3 spring = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * spring) * decay;
    Vector3 result = limitedTarget + (change + spring) * decay;
    // A positive dot means the result lies beyond the target as seen from current: from 0 to 10, a
    // result of 10.5 gives 10 * 0.5 = 5.
    if (Dot(target - current, result - target) > 0.0f) {
        result = target;
        currentVelocity = zero();
    }
    return result;
}

} // namespace ember
