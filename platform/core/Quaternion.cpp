/*
 * Builds rotations from angles, blends them, applies them to vectors and converts them back to
 * Euler angles. The builders halve the angle because a quaternion stores the sine and cosine of
 * half the rotation. Euler and EulerAngles must keep the same axis order, or a round trip changes
 * the rotation.
 */
#include "platform/core/Quaternion.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace Platform {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    auto axis = [](float deg, int which) {
        float h = deg * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h), c = std::cos(h);
        return which == 0 ? Quaternion(s, 0, 0, c) : which == 1 ? Quaternion(0, s, 0, c) : Quaternion(0, 0, s, c);
    };
    // The rightmost factor acts first, giving z, then x, then y.
    return axis(yDeg, 1) * axis(xDeg, 0) * axis(zDeg, 2);
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axisIn) {
    Vector3 a = axisIn.Normalized();
    // An axis that normalises to zero gives no direction to turn about.
    if (a.SqrMagnitude() == 0.0f) return Identity();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quaternion Quaternion::AroundForward(float deg) {
    // The unit axis (0, 0, 1) comes out of Normalized() unchanged, so the products are the same.
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {0.0f * s, 0.0f * s, 1.0f * s, std::cos(h)};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-12f) return Identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(Dot(a, b));
    // Rounding noise near 1 would show up as a small angle; differences below roughly 0.16 degrees
    // count as none.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return std::acos(std::fmin(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float d = Dot(a, b);
    // Negating one end keeps its rotation but makes the blend take the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal ends make sin(theta) approach zero, and the weights below divide by it, so
    // blend linearly and normalise.
    if (d > 0.9995f) {
        return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.0f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = q v q*, expanded.
    float x2 = x * 2, y2 = y * 2, z2 = z * 2;
    float xx = x * x2, yy = y * y2, zz = z * z2, xy = x * y2, xz = x * z2, yz = y * z2;
    float wx = w * x2, wy = w * y2, wz = w * z2;
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0.0f) r += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360 in float, which must become 0 to
        // stay in range.
        if (r >= 360.0f) r -= 360.0f;
        return r;
    };
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // Near x = 90 or -90, y and z turn about the same axis and cannot be told apart. The whole
    // turn goes into y and z becomes 0: Euler(90, 30, 10) reads back as about (90, 20, 0).
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace Platform
