/*
 * Pure calculations on plain values, with no state kept between calls. A harvest chains three of
 * them: TimeFull gives the cap that CoinFactor applies, and its factor goes into CoinValue.
 */
#include "game/meta/KingdomRules.h"

#include <algorithm>
#include <cmath>

namespace Quellbrook::Controller {

float KingdomRules::CoinFactor(bool newStage, double elapsedSeconds, float timeFull, int cycleSeconds) {
    if (newStage) return 1.0f;
    // With a cap of 5400 s and a 3600 s cycle, 7200 s away pays 1.5 cycles, not 2.
    const float time = elapsedSeconds < timeFull ? static_cast<float>(elapsedSeconds) : timeFull;
    return time / static_cast<float>(cycleSeconds);
}

int KingdomRules::CoinValue(float factor, int yield, int stage) {
    if (stage < 1) return 0;
    // Factor 1.5, yield 100 and stage 3 give 33 a share, 49.5 after the factor, and 50 rounded up.
    const float v = std::ceil(factor * static_cast<float>(yield / stage));
    // A corrupt stamp far in the past is capped by timeFull; guard the conversion anyway.
    if (!(v >= 0.0f)) return 0;
    return v >= 2.0e9f ? 2000000000 : static_cast<int>(v);
}

std::optional<float> KingdomRules::TimeFull(int capacity, float totalTime) {
    // Written as a negation so that NaN is refused as well.
    if (!(totalTime > 0.0f)) return std::nullopt;
    return static_cast<float>(capacity) / totalTime;
}

Platform::Vector3 KingdomRules::Move(Platform::Vector3 current, Platform::Vector3 pos, const Ranges& r) {
    float y = pos.y;
    if (y < r.yMin) y = r.yMin;
    if (y > r.yMax) y = r.yMax;
    float x = pos.x;
    if (x < r.xMin) x = r.xMin;
    if (x > r.xMax) x = r.xMax;
    return {x, y, current.z};
}

std::optional<Platform::Vector3> KingdomRules::Scale(Platform::Vector3 scale, float dy, const Ranges& r) {
    // Moving up shrinks: a dy of 100 with coefficient 2 gives -0.05.
    const float k = dy / (r.coefficient * -1000.0f);
    const float x = std::max(scale.x + k, r.scaleMin);
    const float y = x < r.scaleMax ? scale.y + k : r.scaleMax;
    // Only x is held at the minimum and only y at the maximum, so a step past either end leaves x
    // above y. From 0.74 a step of 0.05 gives x 0.79 and y 0.75, which is refused.
    if (std::isnan(x) || std::isnan(y) || x > y) return std::nullopt;
    return Platform::Vector3{x, y, scale.z};
}

int KingdomRules::SortOrder(float y, float footY, float scaleX) {
    const float foot = std::trunc(y + footY * scaleX);
    if (!std::isfinite(foot)) return 2000;
    return 2000 - static_cast<int>(std::clamp(foot, -1.0e9f, 1.0e9f));
}

KingdomRules::Bank KingdomRules::BankBadge(float coinInBank, int capacity) {
    if (coinInBank <= 0.0f) return Bank::None;
    if (coinInBank < static_cast<float>(capacity)) return Bank::Waiting;
    return Bank::Full;
}

std::optional<std::vector<bool>> KingdomRules::LevelStars(int index, int total, int count) {
    if (index > total) return std::nullopt;
    std::vector<bool> filled(static_cast<size_t>(std::max(count, 0)), false);
    if (count <= 0) return filled;
    for (int i = 0; i < count; ++i)
        filled[static_cast<size_t>(i)] = index >= static_cast<int>(static_cast<long long>(i + 1) * total / count);
    return filled;
}

float KingdomRules::ProcessFill(int index, int count) {
    // A single star has no span to divide by, so the bar is either full or empty.
    if (count < 2) return index >= 0 ? 1.0f : 0.0f;
    return static_cast<float>(index) / static_cast<float>(count - 1);
}

std::vector<bool> KingdomRules::ProcessStars(int index, int count) {
    std::vector<bool> filled(static_cast<size_t>(std::max(count, 0)), false);
    for (int i = 0; i < count; ++i) filled[static_cast<size_t>(i)] = !(index < i);
    return filled;
}

}  // namespace Quellbrook::Controller
