/*
 * Maps a generator's fraction onto a range: 0.25 between 10 and 20 gives 12.5.
 */
#include "kits/common/utility/Util.h"

namespace Kestrelvane::Utility {

double Util::NextDouble(RandomFaster& randomFaster, double min, double max) {
    return min + (max - min) * randomFaster.NextDouble();
}

float Util::NextDouble(RandomFaster& randomFaster, float min, float max) {
    float difference = max - min;
    // Narrowing to float comes last, so a fraction just below 1 can round to `max`.
    return static_cast<float>(static_cast<double>(min) + randomFaster.NextDouble() * static_cast<double>(difference));
}

}  // namespace Kestrelvane::Utility
