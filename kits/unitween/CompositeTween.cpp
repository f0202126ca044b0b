/*
 * Plays its legs in turn by walking their stored finish times, and ignores the distance passed in
 * because each leg brought its own.
 */
#include "kits/unitween/CompositeTween.h"

#include "platform/core/Errors.h"

namespace Kestrelvane::UniTween {

CompositeTween::CompositeTween(std::vector<std::pair<ITweenPtr, float>> tweens) : _tweens(std::move(tweens)) {
    if (_tweens.empty()) throw Platform::ArgumentOutOfRangeError("tweens", "A composite tween needs at least one leg.");
    _times.resize(_tweens.size());
    for (size_t i = 0; i < _tweens.size(); ++i) {
        _totalDistance += _tweens[i].second;
        _times[i] = _tweens[i].first->CalculateFinishTime(_tweens[i].second);
    }
}

float CompositeTween::CalculateFinishTime(float) const {
    float sum = 0.0f;
    for (float t : _times) sum += t;
    return sum;
}

// Skips the finished legs, summing their distances, then adds the covered part of the current one.
// With linear legs of distance 1 and 3 lasting 1 and 2 seconds, time 2 is 1 second into the second
// leg: (1 + 0.5 * 3) / 4 = 0.625.
float CompositeTween::CalculatePosition(float time, float) const {
    size_t i = 0;
    float s = 0.0f;
    // A time exactly at a leg's end stays in that leg; the last leg takes whatever remains.
    while (i + 1 < _tweens.size() && time > _times[i]) {
        s += _tweens[i].second;
        time -= _times[i];
        ++i;
    }
    const auto& [leg, legDistance] = _tweens[i];
    return (s + leg->CalculatePosition(time, legDistance) * legDistance) / _totalDistance;
}

}  // namespace Kestrelvane::UniTween
