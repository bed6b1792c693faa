#include "ember/math/Quaternion.h"

#include "ember/math/Mathf.h"

#include <cmath>

namespace ember {

namespace {

// Angle into [0, 360); the last test catches a tiny negative angle that rounds up to 360 when wrapped.
float WrapDegrees(float angle) {
    // Within a turn the remainder is the angle itself.
    if (!(angle > -360.0f && angle < 360.0f)) angle = std::fmod(angle, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    return angle >= 360.0f ? 0.0f : angle;
}

// The rotation whose matrix has the given columns; they must be orthonormal.
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    // For orthonormal columns the trace is 4 * w * w - 1, so s below is 4 * |w| and the other
    // components come from differences of mirrored entries.
    const float trace = right.x + up.y + forward.z;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(up.z - forward.y) / s, (forward.x - right.z) / s, (right.y - up.x) / s, 0.25f * s};
    }
    // With w at most 0.5 in size, the largest diagonal entry marks the largest of x, y and z.
    // Dividing by four times that one keeps s at about 2 or more, even for a half turn where w is
    // 0.
    if (right.x > up.y && right.x > forward.z) {
        const float s = std::sqrt(1.0f + right.x - up.y - forward.z) * 2.0f;
        return {0.25f * s, (up.x + right.y) / s, (forward.x + right.z) / s, (up.z - forward.y) / s};
    }
    if (up.y > forward.z) {
        const float s = std::sqrt(1.0f + up.y - right.x - forward.z) * 2.0f;
        return {(up.x + right.y) / s, 0.25f * s, (forward.y + up.z) / s, (forward.x - right.z) / s};
    }
    const float s = std::sqrt(1.0f + forward.z - right.x - up.y) * 2.0f;
    return {(forward.x + right.z) / s, (forward.y + up.z) / s, 0.25f * s, (right.y - up.x) / s};
}

} // namespace

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) return identity();
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = 0.0f, c = 0.0f;
    Mathf::SinCos(half, s, c);
    return {unit.x * s, unit.y * s, unit.z * s, c};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // AngleAxis about the unit axes, whose normalising changes nothing, so the same to the bit.
    float sx = 0.0f, cx = 0.0f, sy = 0.0f, cy = 0.0f, sz = 0.0f, cz = 0.0f;
    Mathf::SinCos(x * Mathf::Deg2Rad * 0.5f, sx, cx);
    Mathf::SinCos(y * Mathf::Deg2Rad * 0.5f, sy, cy);
    Mathf::SinCos(z * Mathf::Deg2Rad * 0.5f, sz, cz);
    const Quaternion turnY(0.0f * sy, sy, 0.0f * sy, cy);
    const Quaternion turnX(sx, 0.0f * sx, 0.0f * sx, cx);
    const Quaternion turnZ(0.0f * sz, 0.0f * sz, sz, cz);
    return turnY * turnX * turnZ;
}

// Expects a unit quaternion. The pitch comes out within -90..90 before wrapping, so Euler(100, 0,
// 0) reads back as about (80, 180, 180), the same rotation.
Vector3 Quaternion::eulerAngles() const {
    // Entries of the rotation matrix Ry * Rx * Rz that isolate each angle.
    const float m02 = 2.0f * (x * z + w * y);
    const float m10 = 2.0f * (x * y + w * z);
    const float m11 = 1.0f - 2.0f * (x * x + z * z);
    const float m12 = 2.0f * (y * z - w * x);
    const float m22 = 1.0f - 2.0f * (x * x + y * y);
    const float cosX = std::sqrt(m02 * m02 + m22 * m22);
    const float pitch = Mathf::Atan2(-m12, cosX);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Below this cosine the y and z axes line up and only their sum is known; it all goes to y.
    if (cosX > 1e-4f) {
        // Both arguments carry the same factor, the cosine of the pitch, which cancels in Atan2.
        yaw = Mathf::Atan2(m02, m22);
        roll = Mathf::Atan2(m10, m11);
    } else {
        // At pitch 90 these entries give y - z, so Euler(90, 50, 20) reads back as about (90, 30,
        // 0); at -90 they give y + z.
        const float m00 = 1.0f - 2.0f * (y * y + z * z);
        const float m20 = 2.0f * (x * z - w * y);
        yaw = Mathf::Atan2(-m20, m00);
    }
    return {WrapDegrees(pitch * Mathf::Rad2Deg), WrapDegrees(yaw * Mathf::Rad2Deg), WrapDegrees(roll * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    const Vector3 right = Vector3::Cross(up, f).normalized();
    // A zero up also ends here, since its cross product is zero too.
    if (right == Vector3::zero()) return FromToRotation(Vector3::forward(), f);
    // The second cross product rebuilds up at right angles to f, so the given up need not be
    // perpendicular or unit length.
    return FromBasis(right, Vector3::Cross(f, right), f).normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    const Vector3 from = fromDirection.normalized();
    const Vector3 to = toDirection.normalized();
    if (from == Vector3::zero() || to == Vector3::zero()) return identity();
    const float cosine = Vector3::Dot(from, to);
    // Here the cross product and 1 + cosine both approach zero, leaving no usable axis to
    // normalise.
    if (cosine < -0.999999f) {
        // Opposite directions: any axis at right angles serves for the half turn.
        Vector3 axis = Vector3::Cross(Vector3::right(), from);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), from);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 axis = Vector3::Cross(from, to);
    // The sum is the half-angle quaternion scaled by 2 * cos(half angle), so normalising finishes
    // it without trigonometry.
    return Quaternion(axis.x, axis.y, axis.z, 1.0f + cosine).normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // 90 degrees apart with a delta of 30 gives t = 1/3; the cap at 1 prevents overshoot.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    const float sqrLength = Dot(rotation, rotation);
    if (sqrLength == 0.0f) return identity();
    // Dividing by the squared length makes this a true inverse for quaternions that are not unit
    // length as well.
    return {-rotation.x / sqrLength, -rotation.y / sqrLength, -rotation.z / sqrLength, rotation.w / sqrLength};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    if (cosine < 0.0f) {
        // Negating all four components keeps the rotation but makes the dot positive, which
        // selects the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal rotations: the sine below would vanish, and a straight blend is exact enough.
    if (cosine < 0.9999f) {
        const float theta = Mathf::Acos(cosine);
        const float sine = Mathf::Sin(theta);
        wa = Mathf::Sin((1.0f - t) * theta) / sine;
        wb = Mathf::Sin(t * theta) / sine;
    }
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w).normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // q and -q are the same rotation; flipping b keeps the blend on the shorter arc.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Quaternion(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w).normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q measure as equal, and the cap keeps rounding from pushing
    // Acos out of its domain.
    const float cosine = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // The cutoff makes angles below about 0.16 degrees read as 0, so RotateTowards then returns
    // its target directly.
    return cosine > 1.0f - 1e-6f ? 0.0f : Mathf::Acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < 1e-12f) return identity();
    return {x / length, y / length, z / length, w / length};
}

} // namespace ember
