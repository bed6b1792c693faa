// Quaternion: a rotation as four 32-bit floats (x, y, z, w), identity by default. Angles at the API are degrees.
// a * b applies b first, then a. Euler angles apply z, then x, then y (Euler = qy * qx * qz), the order that keeps
// the y turn a pure heading change. Positive angles turn clockwise seen from the tip of the axis in the left-handed
// frame: Euler(0, 90, 0) takes forward to right. Equality is approximate (Dot above 1 - 1e-6).
#pragma once

#include "ember/math/Vector3.h"

namespace ember {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {}; }

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Each angle in [0, 360). At x = +-90 the z turn folds into y and z reads 0.
    Vector3 eulerAngles() const;

    // Identity when the axis is (nearly) zero.
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // Turns forward (+z) onto `forward` and up as close to `up` as it can. Identity for a zero forward; when
    // forward is parallel to up, the shortest turn from +z onto forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    static Quaternion FromToRotation(Vector3 fromDirection, Vector3 toDirection);
    // Steps from `from` towards `to` by at most maxDegreesDelta; a negative delta turns away.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    static Quaternion Inverse(Quaternion rotation);
    // Spherical interpolation on the shorter arc, t clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation on the shorter arc, t clamped to 0..1.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Angle in degrees between two rotations, 0..180.
    static float Angle(Quaternion a, Quaternion b);
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Identity when the quaternion is (nearly) zero.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }

    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Inline: transforms rotate points on every placement read and write.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 p) {
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        return {(1.0f - 2.0f * (yy + zz)) * p.x + 2.0f * (xy - wz) * p.y + 2.0f * (xz + wy) * p.z,
                2.0f * (xy + wz) * p.x + (1.0f - 2.0f * (xx + zz)) * p.y + 2.0f * (yz - wx) * p.z,
                2.0f * (xz - wy) * p.x + 2.0f * (yz + wx) * p.y + (1.0f - 2.0f * (xx + yy)) * p.z};
    }
    friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 1e-6f; }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

} // namespace ember
