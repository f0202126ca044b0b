#pragma once
// Axis-aligned integer box kept as a position (its min corner) and a size. Setting the max
// changes the size; setting the min moves the position and keeps the max.
#include "platform/core/VectorInt.h"

namespace Platform {

struct BoundsInt {
    Vector3Int position{};
    Vector3Int size{};

    constexpr BoundsInt() = default;
    constexpr BoundsInt(Vector3Int position_, Vector3Int size_) : position(position_), size(size_) {}

    static constexpr BoundsInt FromMinMax(Vector3Int min, Vector3Int max) { return {min, max - min}; }

    constexpr Vector3Int Min() const { return position; }
    constexpr Vector3Int Max() const { return position + size; }
    constexpr void SetMin(Vector3Int min) {
        Vector3Int max = Max();
        position = min;
        size = max - min;
    }
    constexpr void SetMax(Vector3Int max) { size = max - position; }
    constexpr void SetMinMax(Vector3Int min, Vector3Int max) {
        position = min;
        size = max - min;
    }

    constexpr bool operator==(const BoundsInt&) const = default;
};

}  // namespace Platform
