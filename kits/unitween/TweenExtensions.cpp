/*
 * Estimates speed from two positions one TIME_DELTA apart; progress is a fraction, so multiplying
 * by the distance turns it into length per second.
 */
#include "kits/unitween/TweenExtensions.h"

#include "kits/unitween/TweenerConstants.h"

namespace Kestrelvane::UniTween {

Velocity TweenExtensions::CalculateStartVelocity(const ITweenPtr& tween, float distance) {
    const float h = static_cast<float>(TweenerConstants::TIME_DELTA);
    float p0 = tween->CalculatePosition(0.0f, distance);
    float p1 = tween->CalculatePosition(h, distance);
    // A uniform speed of 2 over distance 4 gains h / 2 of progress, and h / 2 * 4 / h gives 2
    // back.
    return Velocity::FromPerSecond(static_cast<double>((p1 - p0) * distance) / TweenerConstants::TIME_DELTA);
}

Velocity TweenExtensions::CalculateFinishVelocity(const ITweenPtr& tween, float distance) {
    const float h = static_cast<float>(TweenerConstants::TIME_DELTA);
    float finish = tween->CalculateFinishTime(distance);
    // Sampled backwards from the finish, because shapes that clamp their progress stand still
    // beyond it.
    float pa = tween->CalculatePosition(finish - h, distance);
    float pb = tween->CalculatePosition(finish, distance);
    return Velocity::FromPerSecond(static_cast<double>((pb - pa) * distance) / TweenerConstants::TIME_DELTA);
}

}  // namespace Kestrelvane::UniTween
