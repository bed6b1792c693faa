// Matrix4x4: a 4x4 float matrix stored column by column (the layout OpenGL reads), acting on column vectors:
// a * b applies b first. Element (row, col) is m[col * 4 + row]; the translation is column 3.
// Projections take a left-handed view space (x right, y up, the camera looking down +z) to clip space with
// x, y and z in [-1, 1] after the w divide: near maps to z = -1, far to z = +1, and clip w is the view depth.
// That is the OpenGL clip convention, so the matrices go to the renderer as they are.
#pragma once

#include "ember/math/Quaternion.h"
#include "ember/math/Vector3.h"

#include <array>

namespace ember {

struct Matrix4x4 {
    // All zero; use identity() for the neutral matrix.
    std::array<float, 16> m{};

    static constexpr Matrix4x4 zero() { return {}; }
    static constexpr Matrix4x4 identity() {
        Matrix4x4 result;
        result.m[0] = result.m[5] = result.m[10] = result.m[15] = 1.0f;
        return result;
    }

    // Scale, then rotate, then translate: the local-to-parent matrix of a transform.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset) { return TRS(offset, Quaternion::identity(), Vector3::one()); }
    static Matrix4x4 Rotate(Quaternion rotation) { return TRS(Vector3::zero(), rotation, Vector3::one()); }
    static Matrix4x4 Scale(Vector3 scale) { return TRS(Vector3::zero(), Quaternion::identity(), scale); }
    // Throws std::invalid_argument for a field of view outside (0, 180), an aspect that is not positive, or near and
    // far that are not 0 < near < far.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    // Throws std::invalid_argument when left == right, bottom == top or zNear == zFar.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
    const float* data() const { return m.data(); }

    Vector3 GetColumn3(int col) const { return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2]}; }

    // Full projective transform, divided by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform: ignores the bottom row, for matrices known not to project.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Rotation and scale only, no translation.
    Vector3 MultiplyVector(Vector3 vector) const;

    float determinant() const;
    // The zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return a.m == b.m; }
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

} // namespace ember
