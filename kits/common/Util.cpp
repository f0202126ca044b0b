/*
 * Scales a single random draw into a range, and measures renderers by passing their getter to
 * GetBounds.
 */
#include "kits/common/Util.h"

namespace Velmo::Common {

double Util::Next(Random& rand, double lowerBound, double upperBound) {
    // Bounds 2 and 6 with a draw of 0.25 give 2 + 4 * 0.25 = 3.
    return lowerBound + (upperBound - lowerBound) * rand.NextDouble();
}

float Util::Next(Random& rand, float lowerBound, float upperBound) {
    float difference = upperBound - lowerBound;
    return static_cast<float>(static_cast<double>(lowerBound) + rand.NextDouble() * static_cast<double>(difference));
}

Platform::Bounds Util::GetRendererBounds(const Platform::SceneObject& go, bool includeInactive) {
    return GetBounds(go, includeInactive, Detail::RendererBoundsGetter());
}

}  // namespace Velmo::Common
