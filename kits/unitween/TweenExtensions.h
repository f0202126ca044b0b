#pragma once
// The speed at which a shape starts and ends, by finite difference, so legs can be joined
// without a jump in speed.
#include "kits/unitween/ITween.h"
#include "kits/unitween/Velocity.h"

namespace Kestrelvane::UniTween {

class TweenExtensions {
public:
    static Velocity CalculateStartVelocity(const ITweenPtr& tween, float distance);
    static Velocity CalculateFinishVelocity(const ITweenPtr& tween, float distance);
};

}  // namespace Kestrelvane::UniTween
