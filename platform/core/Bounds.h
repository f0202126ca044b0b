#pragma once
// Axis-aligned box in world space, kept as a centre and extents (half sizes); min, max and
// size are derived. A default box sits at the origin with no size.
#include <algorithm>

#include "platform/core/Vector.h"

namespace Platform {

struct Bounds {
    Vector3 center{};
    Vector3 extents{};

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    static Bounds FromMinMax(Vector3 min, Vector3 max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    Vector3 Size() const { return extents * 2.0f; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box just enough to hold the point or the other box.
    void Encapsulate(Vector3 point) { SetMinMax(ComponentMin(Min(), point), ComponentMax(Max(), point)); }
    void Encapsulate(const Bounds& other) {
        SetMinMax(ComponentMin(Min(), other.Min()), ComponentMax(Max(), other.Max()));
    }

    // Faces count as inside.
    bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }

    constexpr bool operator==(const Bounds&) const = default;

    static Vector3 ComponentMin(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
    static Vector3 ComponentMax(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
};

}  // namespace Platform
