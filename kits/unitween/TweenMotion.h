#pragma once
// Shapes driven by constant speed, constant acceleration, an animation curve or jitter.
#include "kits/unitween/ITween.h"
#include "platform/tween/AnimationCurve.h"

namespace Kestrelvane::UniTween {

class TweenMotion {
public:
    // Needs a non-zero acceleration and a non-negative 2 a d + u^2 for the distance played.
    static ITweenPtr Acceleration(float acceleration, float velocityStart = 0.0f);
    // The curve's own values are the progress, evaluated at time / duration.
    static ITweenPtr From(Platform::AnimationCurve curve, float duration);
    // Every position but the last is a fresh random draw from [min, max]; the last is 0.
    static ITweenPtr Random(float duration, float min, float max);
    static ITweenPtr Uniform(float velocity);

private:
    class AccelerationTween;
    class CurveTimeTween;
    class CurveVelocityTween;
    class RandomDurationTween;
    class UniformTween;
};

}  // namespace Kestrelvane::UniTween
