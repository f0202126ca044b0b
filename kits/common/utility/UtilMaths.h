#pragma once
// The game's twin of the common library's number abbreviation, remapping, rectangle-with-
// margin and vector helpers (its `Util` takes them in). `ClampRemap` raises fixed range
// texts; the near-zero tests compare against the smallest positive float or double.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <gmpxx.h>

#include "kits/common/UtilGeometry.h"
#include "platform/core/Vector.h"
#include "platform/ui/RectTransform.h"

namespace Kestrelvane::Utility {

class UtilMaths {
public:
    static std::string ToAlphabet(const mpz_class& number);
    static std::string ToAlphabet(std::string_view value);
    static float Remap(float value, float oldMin, float oldMax, float newMin, float newMax);
    static float ClampRemap(float value, float oldMin, float oldMax, float newMin, float newMax);

    // abs(value) below the smallest positive float.
    static bool IsZero(float value);
    static bool IsZero(float val, float epsilon);
    // abs(value) below the smallest positive double: only plus or minus zero.
    static bool IsZero(double value);
    static bool Equal(float valA, float valB);

    // Vectors (the same rules as the common library's).
    static Platform::Vector2 Change(Platform::Vector2 v, std::optional<float> x = {}, std::optional<float> y = {}) {
        return Velmo::Common::Detail::Change(v, x, y);
    }
    static Platform::Vector3 Change(Platform::Vector3 v, std::optional<float> x = {}, std::optional<float> y = {},
                                    std::optional<float> z = {}) {
        return Velmo::Common::Detail::Change(v, x, y, z);
    }
    static Platform::Vector4 Change(Platform::Vector4 v, std::optional<float> x = {}, std::optional<float> y = {},
                                    std::optional<float> z = {}, std::optional<float> w = {}) {
        return Velmo::Common::Detail::Change(v, x, y, z, w);
    }
    static Platform::Vector2 RotateRad(Platform::Vector2 v, float a) { return Velmo::Common::Detail::RotateRad(v, a); }
    static Platform::Vector2 RotateDeg(Platform::Vector2 v, float d) {
        return Velmo::Common::Detail::RotateRad(v, d * Velmo::Common::Detail::kDeg2Rad);
    }
    static Platform::Vector2 CreateVector2AngleRad(float a) { return Velmo::Common::Detail::CreateVector2AngleRad(a); }
    static Platform::Vector2 CreateVector2AngleDeg(float d) {
        return Velmo::Common::Detail::CreateVector2AngleRad(d * Velmo::Common::Detail::kDeg2Rad);
    }
    static float GetAngleRad(Platform::Vector2 v) { return Velmo::Common::Detail::GetAngleRad(v); }
    static float GetAngleDeg(Platform::Vector2 v) {
        return Velmo::Common::Detail::GetAngleRad(v) * Velmo::Common::Detail::kRad2Deg;
    }

    // Rectangles with an extend distance d.
    // x in xMin - d .. xMax + d, then y likewise, from this thread's generator.
    static Platform::Vector2 RandomPosition(const Platform::Rect& rect, float extendDistance);
    static Platform::Rect RandomSubRect(const Platform::Rect& rect, float width, float height);
    static Platform::Vector2 Clamp2(const Platform::Rect& rect, Platform::Vector2 position, float extendDistance);
    static Platform::Vector3 Clamp3(const Platform::Rect& rect, Platform::Vector3 position, float extendDistance);
    static Platform::Rect Extend(const Platform::Rect& rect, float extendDistance);
    // Strictly inside, d being an inward margin: a point on an edge is outside.
    static bool Contains(const Platform::Rect& rect, Platform::Vector2 position, float extendDistance);
    // (xMin, yMin), (xMax, yMin), (xMax, yMax), (xMin, yMax).
    static std::array<Platform::Vector2, 4> GetCornerPoints(const Platform::Rect& rect);
};

}  // namespace Kestrelvane::Utility
