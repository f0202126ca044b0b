#pragma once
// The game's own counting and box-corner helpers (its `UtilEx` takes them in).
#include <cstdint>
#include <span>

#include "kits/common/CollectionAlgorithms.h"
#include "kits/common/UtilGeometry.h"
#include "kits/common/UtilMaths.h"
#include "platform/core/Bounds.h"

class UtilExGeometry {
public:
    static bool CalculateIdealCount(float availableSpace, float minSize, float maxSize, std::int32_t defaultCount,
                                    std::int32_t& count, float& size) {
        return Velmo::Common::Detail::CalculateIdealCount(availableSpace, minSize, maxSize, defaultCount, count, size);
    }
    // The eight corners into array[0..7] (x slowest, z fastest), allocating nothing; a
    // shorter array is an index error and is left untouched.
    static void GetPointsNoAlloc(const Platform::Bounds& bounds, std::span<Platform::Vector3> array) {
        if (array.size() < 8) Velmo::Common::Detail::IndexOutOfRange();
        Velmo::Common::UtilGeometry::WriteCorners(bounds, array.data());
    }
    // The box spanning the points; an empty array gives min at the largest float and max at its negative.
    static Platform::Bounds BoundsFromCorners(std::span<const Platform::Vector3> array);
};
