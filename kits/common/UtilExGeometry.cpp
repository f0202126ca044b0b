/*
 * Folds a set of points into one box by running componentwise minimum and maximum.
 */
#include "kits/common/UtilExGeometry.h"

#include <algorithm>
#include <limits>

Platform::Bounds UtilExGeometry::BoundsFromCorners(std::span<const Platform::Vector3> array) {
    constexpr float big = std::numeric_limits<float>::max();
    // Starting inverted lets the first finite point replace both corners.
    Platform::Vector3 lo(big, big, big), hi(-big, -big, -big);
    for (const Platform::Vector3& p : array) {
        lo = Platform::Bounds::ComponentMin(lo, p);
        hi = Platform::Bounds::ComponentMax(hi, p);
    }
    Platform::Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}
