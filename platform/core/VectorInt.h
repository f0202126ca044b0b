/*
 * Small value types whose arithmetic, comparison and Min/Max work component by component. The
 * operators and helpers return new values and leave their operands alone, and being constexpr they
 * can run at compile time. Moving to the float vectors takes an explicit cast.
 */
#pragma once
// Two- and three-component integer vectors (grid cells, pixel positions, rounded points).
#include <algorithm>
#include <cstdint>

#include "platform/core/Vector.h"

namespace Platform {

struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    // Sums must fit in 32 bits, since signed overflow is undefined in C++; the same goes for the
    // other arithmetic operators here.
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2Int operator*(std::int32_t s) const { return {x * s, y * s}; }
    // Explicit because a float holds whole numbers exactly only up to 16777216; 16777217 would
    // round.
    constexpr explicit operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    constexpr bool operator==(const Vector2Int&) const = default;

    // Each axis is chosen on its own, so Min of (1, 5) and (3, 2) is (1, 2), which is neither
    // input.
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
};

struct Vector3Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr Vector3Int() = default;
    // Leaving out z puts the point in the plane z = 0.
    constexpr Vector3Int(std::int32_t x_, std::int32_t y_, std::int32_t z_ = 0) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3Int Zero() { return {0, 0, 0}; }
    static constexpr Vector3Int One() { return {1, 1, 1}; }

    constexpr Vector3Int operator+(Vector3Int o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3Int operator-(Vector3Int o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3Int operator*(std::int32_t s) const { return {x * s, y * s, z * s}; }
    constexpr explicit operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    constexpr bool operator==(const Vector3Int&) const = default;

    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    }
};

}  // namespace Platform
