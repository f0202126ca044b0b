#pragma once
// Vector, rectangle, bounds, plane and matrix helpers of the common library's static helpers
// (the `Util` class takes them in). Each returns a new value, except the integer-bounds
// `Encapsulate` and `Expand`, which change the bounds in place.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/BoundsInt.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Plane.h"
#include "platform/core/Ray.h"
#include "platform/core/Vector.h"
#include "platform/core/VectorInt.h"
#include "platform/ui/RectTransform.h"

namespace Velmo::Common {

namespace Detail {
inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;
// A rectangle's point test: min edges in, max edges out (hit tests keep Rect::Contains).
inline bool RectContainsPoint(const Platform::Rect& r, Platform::Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}
Platform::Vector2 Change(Platform::Vector2 v, std::optional<float> x, std::optional<float> y);
Platform::Vector3 Change(Platform::Vector3 v, std::optional<float> x, std::optional<float> y, std::optional<float> z);
Platform::Vector4 Change(Platform::Vector4 v, std::optional<float> x, std::optional<float> y, std::optional<float> z,
                         std::optional<float> w);
Platform::Vector2 RotateRad(Platform::Vector2 v, float angleRad);
Platform::Vector2 CreateVector2AngleRad(float angleRad);
float GetAngleRad(Platform::Vector2 v);
}  // namespace Detail

class UtilGeometry {
public:
    // Vectors.
    static bool IsZero(Platform::Vector3 v);
    static Platform::Vector3 Clamp(Platform::Vector3 v, Platform::Vector3 min, Platform::Vector3 max);
    static Platform::Vector2 Clamp(Platform::Vector2 v, Platform::Vector2 min, Platform::Vector2 max);
    static Platform::Vector3 Flat(Platform::Vector3 v) { return {v.x, 0.0f, v.z}; }
    static Platform::Vector3 Multiply(Platform::Vector3 v, float x, float y, float z) { return {v.x * x, v.y * y, v.z * z}; }
    static Platform::Vector3 Multiply(Platform::Vector3 v, Platform::Vector3 o) { return {v.x * o.x, v.y * o.y, v.z * o.z}; }
    static Platform::Vector2 Multiply(Platform::Vector2 v, float x, float y) { return {v.x * x, v.y * y}; }
    static Platform::Vector2 Multiply(Platform::Vector2 v, Platform::Vector2 o) { return {v.x * o.x, v.y * o.y}; }
    // By reciprocals: a zero component gives an infinity, not a division error.
    static Platform::Vector3 Divide(Platform::Vector3 v, Platform::Vector3 o);
    static Platform::Vector2 Divide(Platform::Vector2 v, Platform::Vector2 o);
    // Halves to the even neighbour.
    static Platform::Vector3Int Rounded(Platform::Vector3 v);
    static Platform::Vector2Int Rounded(Platform::Vector2 v);
    static Platform::Vector3Int Floored(Platform::Vector3 v);
    static Platform::Vector2Int Floored(Platform::Vector2 v);
    static Platform::Vector3Int Ceiled(Platform::Vector3 v);
    static Platform::Vector2Int Ceiled(Platform::Vector2 v);
    static Platform::Vector2 Change(Platform::Vector2 v, std::optional<float> x = {}, std::optional<float> y = {}) {
        return Detail::Change(v, x, y);
    }
    static Platform::Vector3 Change(Platform::Vector3 v, std::optional<float> x = {}, std::optional<float> y = {},
                                    std::optional<float> z = {}) {
        return Detail::Change(v, x, y, z);
    }
    static Platform::Vector4 Change(Platform::Vector4 v, std::optional<float> x = {}, std::optional<float> y = {},
                                    std::optional<float> z = {}, std::optional<float> w = {}) {
        return Detail::Change(v, x, y, z, w);
    }
    // Counter-clockwise for positive angles.
    static Platform::Vector2 RotateRad(Platform::Vector2 v, float angleRad) { return Detail::RotateRad(v, angleRad); }
    static Platform::Vector2 RotateDeg(Platform::Vector2 v, float angleDeg) {
        return Detail::RotateRad(v, angleDeg * Detail::kDeg2Rad);
    }
    static Platform::Vector2 CreateVector2AngleRad(float angleRad) { return Detail::CreateVector2AngleRad(angleRad); }
    static Platform::Vector2 CreateVector2AngleDeg(float angleDeg) {
        return Detail::CreateVector2AngleRad(angleDeg * Detail::kDeg2Rad);
    }
    static float GetAngleRad(Platform::Vector2 v) { return Detail::GetAngleRad(v); }
    static float GetAngleDeg(Platform::Vector2 v) { return Detail::GetAngleRad(v) * Detail::kRad2Deg; }

    // Matrices.
    static Platform::Vector3 Position(const Platform::Matrix4x4& m);
    static Platform::Vector3 Scale(const Platform::Matrix4x4& m);

    // Rectangles.
    // (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin).
    static std::array<Platform::Vector2, 4> GetCorners(const Platform::Rect& r);
    static Platform::Rect AsRect(const Platform::Bounds& b);
    // Both corners of `smaller` pass r's point test, so no rectangle contains itself.
    static bool Contains(const Platform::Rect& r, const Platform::Rect& smaller);
    static Platform::Vector2 Clamp(const Platform::Rect& r, Platform::Vector2 v);
    static Platform::Vector2 InnerLerp(const Platform::Rect& r, float x, float y);
    static Platform::Rect InnerLerp(const Platform::Rect& r, float xMin, float yMin, float xMax, float yMax);
    static Platform::Vector2 RandomPosition(const Platform::Rect& r);
    static Platform::Rect FromCenter(const Platform::Rect& r, Platform::Vector2 center, Platform::Vector2 size);
    static Platform::Rect Scale(const Platform::Rect& r, float f) { return Scale(r, f, f); }
    static Platform::Rect Scale(const Platform::Rect& r, float fx, float fy);
    static Platform::Rect Normalized(const Platform::Rect& r, float fx, float fy);
    static Platform::Rect Grown(const Platform::Rect& r, float f) { return Grown(r, Platform::Vector2(f, f)); }
    static Platform::Rect Grown(const Platform::Rect& r, Platform::Vector2 half);
    // cols x rows cells, row by row from the minimum y; counts below 1 count as 1.
    static std::vector<Platform::Rect> Split(const Platform::Rect& rect, std::int32_t cols, std::int32_t rows);
    // The same cells indexed [column][row].
    static std::vector<std::vector<Platform::Rect>> Split2D(const Platform::Rect& rect, std::int32_t cols,
                                                            std::int32_t rows);

    // Bounds, integer bounds and planes.
    static Platform::Vector3 InnerLerp(const Platform::Bounds& r, float x, float y, float z);
    static Platform::Vector3 InnerInverseLerp(const Platform::Bounds& r, Platform::Vector3 pos, bool clamped);
    static Platform::Vector3 RandomPosition(const Platform::Bounds& r);
    static bool Contains(const Platform::Bounds& b, const Platform::Bounds& another);
    // x slowest, z fastest, min before max on each axis.
    static std::vector<Platform::Vector3> GetCorners(const Platform::Bounds& b);
    static std::vector<Platform::Vector3Int> GetCorners(const Platform::BoundsInt& b);
    // Left, back, down through min; right, forward, up through max; all negated when normalsInside.
    static std::array<Platform::Plane, 6> GetPlanes(const Platform::Bounds& b, bool normalsInside);
    // From inside the box: true with the exit distance (0 when no face is met).
    static bool IntersectRayFromInside(const Platform::Bounds& b, const Platform::Ray& ray, float& dist);
    static void Encapsulate(Platform::BoundsInt& b, Platform::Vector3Int v);
    static void Expand(Platform::BoundsInt& b, std::int32_t i) { Expand(b, Platform::Vector3Int(i, i, i)); }
    static void Expand(Platform::BoundsInt& b, Platform::Vector3Int i);

    // Box corner order shared by the corner helpers.
    template <class V, class B>
    static void WriteCorners(const B& b, V* out) {
        auto lo = b.Min(), hi = b.Max();
        int k = 0;
        for (int ix = 0; ix < 2; ++ix)
            for (int iy = 0; iy < 2; ++iy)
                for (int iz = 0; iz < 2; ++iz)
                    out[k++] = V(ix ? hi.x : lo.x, iy ? hi.y : lo.y, iz ? hi.z : lo.z);
    }
};

}  // namespace Velmo::Common
