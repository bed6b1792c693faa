/*
 * Builds, applies and inverts 4x4 transforms that act on column vectors, with the translation in
 * the fourth column. TRS places objects, while Perspective and Ortho map a view volume to -1..1 on
 * each axis, looking along positive z. The point and vector methods differ in whether they add the
 * translation and divide by w. The determinant and the inverse both start from the same set of 2x2
 * minors.
 */
#include "ember/math/Matrix4x4.h"

#include "ember/math/Mathf.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace ember {

namespace {

// The 2x2 minors of the top two rows (a) and the bottom two rows (b), shared by the determinant and the inverse.
struct Minors {
    // The digits name the two columns a minor takes: a02 uses columns 0 and 2 of rows 0 and 1, b02
    // the same columns of rows 2 and 3.
    float a01, a02, a03, a12, a13, a23;
    float b01, b02, b03, b12, b13, b23;

    explicit Minors(const Matrix4x4& x) {
        a01 = x(0, 0) * x(1, 1) - x(0, 1) * x(1, 0);
        a02 = x(0, 0) * x(1, 2) - x(0, 2) * x(1, 0);
        a03 = x(0, 0) * x(1, 3) - x(0, 3) * x(1, 0);
        a12 = x(0, 1) * x(1, 2) - x(0, 2) * x(1, 1);
        a13 = x(0, 1) * x(1, 3) - x(0, 3) * x(1, 1);
        a23 = x(0, 2) * x(1, 3) - x(0, 3) * x(1, 2);
        b01 = x(2, 0) * x(3, 1) - x(2, 1) * x(3, 0);
        b02 = x(2, 0) * x(3, 2) - x(2, 2) * x(3, 0);
        b03 = x(2, 0) * x(3, 3) - x(2, 3) * x(3, 0);
        b12 = x(2, 1) * x(3, 2) - x(2, 2) * x(3, 1);
        b13 = x(2, 1) * x(3, 3) - x(2, 3) * x(3, 1);
        b23 = x(2, 2) * x(3, 3) - x(2, 3) * x(3, 2);
    }

    // Laplace expansion by row pairs: each top minor meets the bottom minor of the other two
    // columns. The sign is minus where the top columns add up to an even number, as in a02 and
    // a13.
    float determinant() const { return a01 * b23 - a02 * b13 + a03 * b12 + a12 * b03 - a13 * b02 + a23 * b01; }
};

} // namespace

// Each column is a rotated axis times its scale, so a point is scaled first, then rotated, then
// moved. The first three cells of the bottom row are not written and must start as zero in a
// default Matrix4x4.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    const Vector3 columns[3] = {rotation * Vector3::right() * scale.x, rotation * Vector3::up() * scale.y,
                                rotation * Vector3::forward() * scale.z};
    Matrix4x4 result;
    for (int col = 0; col < 3; ++col) {
        result(0, col) = columns[col].x;
        result(1, col) = columns[col].y;
        result(2, col) = columns[col].z;
    }
    result(0, 3) = position.x;
    result(1, 3) = position.y;
    result(2, 3) = position.z;
    result(3, 3) = 1.0f;
    return result;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    // The checks are written as negated conditions so that a NaN, which fails every comparison, is
    // rejected too.
    if (!(fovYDeg > 0.0f && fovYDeg < 180.0f))
        throw std::invalid_argument("Perspective field of view must lie in (0, 180) degrees, got " +
                                    std::to_string(fovYDeg));
    if (!(aspect > 0.0f))
        throw std::invalid_argument("Perspective aspect must be positive, got " + std::to_string(aspect));
    if (!(zNear > 0.0f && zNear < zFar))
        throw std::invalid_argument("Perspective planes must satisfy 0 < near < far, got near " +
                                    std::to_string(zNear) + " and far " + std::to_string(zFar));
    // Cosine over sine rather than the tangent, whose last bit differs between C libraries: the view decides
    // where aimed shots land, so the desktop and the browser must agree on it.
    const float half = fovYDeg * Mathf::Deg2Rad * 0.5f;
    // At 90 degrees half is 45 and focal is 1, so a point with y equal to z lands on the top edge.
    const float focal = Mathf::Cos(half) / Mathf::Sin(half);
    Matrix4x4 result;
    result(0, 0) = focal / aspect;
    result(1, 1) = focal;
    // These two cells send zNear to -1 and zFar to 1 after the division by w. With near 1 and far
    // 3 they are 2 and -3: z = 1 gives -1 / 1, and z = 3 gives 3 / 3.
    result(2, 2) = (zFar + zNear) / (zFar - zNear);
    result(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    // Copies view z into w, which makes distant things smaller once MultiplyPoint divides; cell
    // (3, 3) has to stay 0.
    result(3, 2) = 1.0f;
    return result;
}

// Only an empty range is refused; swapped bounds are accepted and mirror that axis. For left 0 and
// right 10 the scale is 0.2 and the offset -1, so x = 10 maps to 1.
Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar)
        throw std::invalid_argument("Ortho box is empty: left " + std::to_string(left) + ", right " +
                                    std::to_string(right) + ", bottom " + std::to_string(bottom) + ", top " +
                                    std::to_string(top) + ", near " + std::to_string(zNear) + ", far " +
                                    std::to_string(zFar));
    Matrix4x4 result = identity();
    result(0, 0) = 2.0f / (right - left);
    result(1, 1) = 2.0f / (top - bottom);
    result(2, 2) = 2.0f / (zFar - zNear);
    result(0, 3) = -(right + left) / (right - left);
    result(1, 3) = -(top + bottom) / (top - bottom);
    result(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return result;
}

// Needed for Perspective matrices, where w varies with depth. For TRS and Ortho results w is 1,
// and MultiplyPoint3x4 gives the same point without the division.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 affine = MultiplyPoint3x4(p);
    const float w = (*this)(3, 0) * p.x + (*this)(3, 1) * p.y + (*this)(3, 2) * p.z + (*this)(3, 3);
    return affine / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const { return MultiplyVector(p) + GetColumn3(3); }

// Leaves out the fourth column, so directions and offsets turn and scale but do not move.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& x = *this;
    return {x(0, 0) * v.x + x(0, 1) * v.y + x(0, 2) * v.z, x(1, 0) * v.x + x(1, 1) * v.y + x(1, 2) * v.z,
            x(2, 0) * v.x + x(2, 1) * v.y + x(2, 2) * v.z};
}

float Matrix4x4::determinant() const { return Minors(*this).determinant(); }

Matrix4x4 Matrix4x4::inverse() const {
    const Minors n(*this);
    const float det = n.determinant();
    // A singular matrix yields the zero matrix rather than an exception. The test is exact, so a
    // tiny determinant still goes through and gives very large entries.
    if (det == 0.0f) return zero();
    const float s = 1.0f / det;
    const Matrix4x4& x = *this;
    Matrix4x4 r;
    // Each cell is a signed 3x3 cofactor, transposed, over the determinant. Columns 0 and 1 of the
    // result drop a top row of x and so use the bottom minors b; columns 2 and 3 use the top
    // minors a.
    r(0, 0) = (x(1, 1) * n.b23 - x(1, 2) * n.b13 + x(1, 3) * n.b12) * s;
    r(0, 1) = (-x(0, 1) * n.b23 + x(0, 2) * n.b13 - x(0, 3) * n.b12) * s;
    r(0, 2) = (x(3, 1) * n.a23 - x(3, 2) * n.a13 + x(3, 3) * n.a12) * s;
    r(0, 3) = (-x(2, 1) * n.a23 + x(2, 2) * n.a13 - x(2, 3) * n.a12) * s;
    r(1, 0) = (-x(1, 0) * n.b23 + x(1, 2) * n.b03 - x(1, 3) * n.b02) * s;
    r(1, 1) = (x(0, 0) * n.b23 - x(0, 2) * n.b03 + x(0, 3) * n.b02) * s;
    r(1, 2) = (-x(3, 0) * n.a23 + x(3, 2) * n.a03 - x(3, 3) * n.a02) * s;
    r(1, 3) = (x(2, 0) * n.a23 - x(2, 2) * n.a03 + x(2, 3) * n.a02) * s;
    r(2, 0) = (x(1, 0) * n.b13 - x(1, 1) * n.b03 + x(1, 3) * n.b01) * s;
    r(2, 1) = (-x(0, 0) * n.b13 + x(0, 1) * n.b03 - x(0, 3) * n.b01) * s;
    r(2, 2) = (x(3, 0) * n.a13 - x(3, 1) * n.a03 + x(3, 3) * n.a01) * s;
    r(2, 3) = (-x(2, 0) * n.a13 + x(2, 1) * n.a03 - x(2, 3) * n.a01) * s;
    r(3, 0) = (-x(1, 0) * n.b12 + x(1, 1) * n.b02 - x(1, 2) * n.b01) * s;
    r(3, 1) = (x(0, 0) * n.b12 - x(0, 1) * n.b02 + x(0, 2) * n.b01) * s;
    r(3, 2) = (-x(3, 0) * n.a12 + x(3, 1) * n.a02 - x(3, 2) * n.a01) * s;
    r(3, 3) = (x(2, 0) * n.a12 - x(2, 1) * n.a02 + x(2, 2) * n.a01) * s;
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) result(row, col) = (*this)(col, row);
    return result;
}

// The right factor acts first: (a * b) applied to a point equals a applied to b's result, so a
// parent's matrix goes on the left.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
            result(row, col) = sum;
        }
    return result;
}

} // namespace ember
