/*
 * Builds, combines, applies and inverts affine transforms for column vectors. TRS and the multiply
 * functions share one layout: the 3x3 part holds rotation and scale, column 3 the translation.
 * InverseAffine handles the general case and falls back to InversePlanar when the 3x3 determinant
 * is close to zero.
 */
#include "platform/core/Matrix4x4.h"

#include <cmath>

namespace Platform {

Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
    Matrix4x4 r;
    float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2, xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    float rot[3][3] = {{1 - (yy + zz), xy - wz, xz + wy}, {xy + wz, 1 - (xx + zz), yz - wx}, {xz - wy, yz + wx, 1 - (xx + yy)}};
    float sc[3] = {s.x, s.y, s.z};
    // Scale multiplies whole columns, so it acts along the local axes before the rotation.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r.m[row][col] = rot[row][col] * sc[col];
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// With column vectors the right operand applies first: (a * b) moves a point by b, then by a.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

// Takes the point's fourth component as 1 and ignores the bottom row, so there is no perspective
// divide.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3], m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    // Invert the 3x3 part by cofactors, then the translation.
    const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0], h = m[2][1],
                i = m[2][2];
    // These first-row cofactors serve twice: they give the determinant and, once divided by it,
    // the first column of the inverse.
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    if (std::fabs(det) < 1e-20f) return InversePlanar();
    float inv = 1.0f / det;
    Matrix4x4 r;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * i - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    // From p = M * x + t follows x = inverse(M) * p - inverse(M) * t. With scale 2 and translation
    // 6, the inverse has scale 0.5 and translation -3.
    Vector3 t{m[0][3], m[1][3], m[2][3]};
    Vector3 it = r.MultiplyVector(t);
    r.m[0][3] = -it.x;
    r.m[1][3] = -it.y;
    r.m[2][3] = -it.z;
    return r;
}

Matrix4x4 Matrix4x4::InversePlanar() const {
    // A flat transform (z scale 0, as a facing writes it) has no inverse in depth; the plane
    // still maps back exactly, and depth goes to 0.
    const float a = m[0][0], b = m[0][1], d = m[1][0], e = m[1][1];
    const float det = a * e - b * d;
    // Nonzero x or y terms in the depth row mean the plane is tilted out of xy, so a 2x2 inverse
    // would not undo it.
    if (std::fabs(det) < 1e-20f || m[2][0] != 0.0f || m[2][1] != 0.0f) return Identity();
    const float inv = 1.0f / det;
    Matrix4x4 r = Identity();
    r.m[0][0] = e * inv;
    r.m[0][1] = -b * inv;
    r.m[1][0] = -d * inv;
    r.m[1][1] = a * inv;
    r.m[2][2] = 0.0f;
    const float tx = m[0][3], ty = m[1][3];
    r.m[0][3] = -(r.m[0][0] * tx + r.m[0][1] * ty);
    r.m[1][3] = -(r.m[1][0] * tx + r.m[1][1] * ty);
    r.m[2][3] = 0.0f;
    return r;
}

}  // namespace Platform
