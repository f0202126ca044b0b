#pragma once
// Column-vector affine transform (translation, rotation, scale).
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace Platform {

struct Matrix4x4 {
    // m[row][col]
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, const Quaternion& r, Vector3 s);

    // Column i as (row 0, row 1, row 2, row 3); column 3 holds the translation.
    Vector4 GetColumn(int i) const { return {m[0][i], m[1][i], m[2][i], m[3][i]}; }
    void SetColumn(int i, Vector4 c) {
        m[0][i] = c.x;
        m[1][i] = c.y;
        m[2][i] = c.z;
        m[3][i] = c.w;
    }

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // Inverse of an affine matrix. One flat in depth (z scale 0) still inverts exactly in x
    // and y, sending depth to 0; any other singular one gives the identity.
    Matrix4x4 InverseAffine() const;

private:
    Matrix4x4 InversePlanar() const;

public:
};

}  // namespace Platform
