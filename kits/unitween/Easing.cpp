/*
 * Computes the easing curves and wraps them in shapes that turn a time into a progress. Both
 * shapes divide the time by the run's length, clamp the result to 0..1 and hand it to the curve.
 * One list of curve names drives the factories and the selector, which keeps them in step with the
 * Type enum made from the same list.
 */
#include "kits/unitween/Easing.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace Kestrelvane::UniTween {

namespace {

using Platform::Mathf::Approximately;
using Platform::Mathf::Clamp;

// 13 x HALF_PI in single precision.
constexpr float K = 20.42035f;

float Cube(float p) { return p * p * p; }
float Pow2(float x) { return std::exp2(x); }

}  // namespace

// Ignores the distance. The duration is raised to at least Epsilon, so one of 0 or less causes no
// division by zero and is over almost at once.
class Easing::EasingDurationTween final : public ITween {
public:
    EasingDurationTween(float duration, EasingFunction easing)
        : _duration(std::max(duration, Platform::Mathf::Epsilon)), _easing(std::move(easing)) {}
    float CalculateFinishTime(float) const override { return _duration; }
    float CalculatePosition(float time, float) const override { return _easing(Clamp(time / _duration, 0.0f, 1.0f)); }

private:
    const float _duration;
    const EasingFunction _easing;
};

// Derives the length of the run from the distance at each call: distance 6 at 2 per second lasts 3
// seconds, so time 1.5 eases 0.5.
class Easing::EasingVelocityTween final : public ITween {
public:
    EasingVelocityTween(Velocity velocity, EasingFunction easing)
        : _velocity(static_cast<float>(velocity.PerSecond)), _easing(std::move(easing)) {}
    float CalculateFinishTime(float distance) const override { return distance / _velocity; }
    float CalculatePosition(float time, float distance) const override {
        float finish = distance / _velocity;
        // A move of no length is over as soon as it starts; 0/0 would give NaN.
        if (finish == 0.0f) return _easing(1.0f);
        return _easing(Clamp(time / finish, 0.0f, 1.0f));
    }

private:
    const float _velocity;
    const EasingFunction _easing;
};

// Dips below 0 before rising: at 0.5 it gives 0.125 - 0.5 = -0.375.
float Easing::InBackFunction(float p) { return Cube(p) - p * std::sin(p * PI); }
// InBack turned around, 1 - InBack(1 - p), so at 0.5 it overshoots to 1.375.
float Easing::OutBackFunction(float p) {
    float f = 1.0f - p;
    return 1.0f + f * std::sin(f * PI) - Cube(f);
}
// As in the other InOut curves, the first half is the In curve at double speed and half height,
// the second half the Out curve likewise, and they meet at 0.5.
float Easing::InOutBackFunction(float p) {
    if (p < 0.5f) {
        float f = 2.0f * p;
        return (Cube(f) - f * std::sin(f * PI)) / 2.0f;
    }
    float f = 2.0f - 2.0f * p;
    return 0.5f + (f * std::sin(f * PI) - Cube(f) + 1.0f) / 2.0f;
}

float Easing::InBounceFunction(float p) { return 1.0f - OutBounceFunction(1.0f - p); }
// Four parabolas joined at 4/11, 8/11 and 0.9, where the value is 1. The coefficients depend on
// each other: at 4/11 the first arc gives 121 * (16/121) / 16 = 1 and the second 1.2 - 3.6 + 3.4 =
// 1, so changing one opens a jump.
float Easing::OutBounceFunction(float p) {
    if (p < 4.0f / 11.0f) return 121.0f * p * p / 16.0f;
    if (p < 8.0f / 11.0f) return 9.075f * p * p - 9.9f * p + 3.4f;
    if (p < 0.9f) return 12.066482f * p * p - 19.635458f * p + 8.898061f;
    return 10.8f * p * p - 20.52f * p + 10.72f;
}
float Easing::InOutBounceFunction(float p) {
    if (p < 0.5f) return (1.0f - OutBounceFunction(1.0f - 2.0f * p)) / 2.0f;
    return 0.5f + OutBounceFunction(2.0f * p - 1.0f) / 2.0f;
}

float Easing::InCircFunction(float p) { return 1.0f - std::sqrt(1.0f - p * p); }
float Easing::OutCircFunction(float p) { return std::sqrt((2.0f - p) * p); }
float Easing::InOutCircFunction(float p) {
    if (p < 0.5f) return (1.0f - std::sqrt(1.0f - 4.0f * p * p)) / 2.0f;
    return (std::sqrt(-(2.0f * p - 3.0f) * (2.0f * p - 1.0f)) + 1.0f) / 2.0f;
}

float Easing::InCubicFunction(float p) { return Cube(p); }
float Easing::OutCubicFunction(float p) { return Cube(p - 1.0f) + 1.0f; }
float Easing::InOutCubicFunction(float p) {
    if (p < 0.5f) return 4.0f * Cube(p);
    return 1.0f + Cube(2.0f * p - 2.0f) / 2.0f;
}

// K is 13 quarter turns, so the sine is 1 at p = 1 and the curve ends on 1; the power of two
// shrinks the swings towards the start.
float Easing::InElasticFunction(float p) { return std::sin(K * p) * Pow2(10.0f * (p - 1.0f)); }
// At 0 the sine is -1 and cancels the added 1; at 1 it is about 0, which leaves 1.
float Easing::OutElasticFunction(float p) { return std::sin(-K * (p + 1.0f)) * Pow2(-10.0f * p) + 1.0f; }
float Easing::InOutElasticFunction(float p) {
    if (p < 0.5f) return std::sin(K * (2.0f * p)) * Pow2(10.0f * (2.0f * p - 1.0f)) / 2.0f;
    float q = 2.0f * p - 1.0f;
    return (std::sin(-K * (q + 1.0f)) * Pow2(-10.0f * q) + 2.0f) / 2.0f;
}

// At p = 0 the power would be 2^-10, about 0.001, so p itself is returned there and the curve
// begins at 0 without a step.
float Easing::InExpoFunction(float p) { return Approximately(0.0f, p) ? p : Pow2(10.0f * (p - 1.0f)); }
float Easing::OutExpoFunction(float p) { return Approximately(1.0f, p) ? p : 1.0f - Pow2(-10.0f * p); }
float Easing::InOutExpoFunction(float p) {
    if (Approximately(0.0f, p) || Approximately(1.0f, p)) return p;
    if (p < 0.5f) return Pow2(20.0f * p - 10.0f) / 2.0f;
    return 1.0f - Pow2(10.0f - 20.0f * p) / 2.0f;
}

float Easing::LinearFunction(float p) { return p; }

float Easing::InQuadFunction(float p) { return p * p; }
float Easing::OutQuadFunction(float p) { return -(p * (p - 2.0f)); }
float Easing::InOutQuadFunction(float p) {
    if (p < 0.5f) return 2.0f * p * p;
    return -2.0f * p * p + 4.0f * p - 1.0f;
}

float Easing::InQuartFunction(float p) { return p * p * p * p; }
float Easing::OutQuartFunction(float p) {
    float f = p - 1.0f;
    return 1.0f - f * f * f * f;
}
float Easing::InOutQuartFunction(float p) {
    if (p < 0.5f) return 8.0f * p * p * p * p;
    float f = p - 1.0f;
    return 1.0f - 8.0f * f * f * f * f;
}

float Easing::InQuintFunction(float p) { return p * p * p * p * p; }
float Easing::OutQuintFunction(float p) {
    float f = p - 1.0f;
    return f * f * f * f * f + 1.0f;
}
float Easing::InOutQuintFunction(float p) {
    if (p < 0.5f) return 16.0f * p * p * p * p * p;
    float f = 2.0f * p - 2.0f;
    return 1.0f + f * f * f * f * f / 2.0f;
}

float Easing::InSineFunction(float p) { return std::sin((p - 1.0f) * HALF_PI) + 1.0f; }
float Easing::OutSineFunction(float p) { return std::sin(p * HALF_PI); }
float Easing::InOutSineFunction(float p) { return (1.0f - std::cos(p * PI)) / 2.0f; }

#define KESTRELVANE_EASING_FACTORIES(Name)                                                     \
    ITweenPtr Easing::Name(float duration) {                                                   \
        return std::make_shared<EasingDurationTween>(duration, &Easing::Name##Function);       \
    }                                                                                          \
    ITweenPtr Easing::Name(Velocity velocity) {                                                \
        return std::make_shared<EasingVelocityTween>(velocity, &Easing::Name##Function);       \
    }
KESTRELVANE_EASING_CURVES(KESTRELVANE_EASING_FACTORIES)
#undef KESTRELVANE_EASING_FACTORIES

namespace {

// The type of arg, a duration or a Velocity, picks the factory overload. A kind outside the enum
// matches no case and reaches the Linear after the switch.
template <class Arg>
ITweenPtr Select(Easing::Type type, Arg arg) {
    switch (type) {
#define KESTRELVANE_EASING_CASE(Name) \
    case Easing::Type::Name:          \
        return Easing::Name(arg);
        KESTRELVANE_EASING_CURVES(KESTRELVANE_EASING_CASE)
#undef KESTRELVANE_EASING_CASE
    }
    return Easing::Linear(arg);
}

}  // namespace

ITweenPtr Easing::Interpolate(Type type, float duration) { return Select(type, duration); }
ITweenPtr Easing::Interpolate(Type type, Velocity velocity) { return Select(type, velocity); }

}  // namespace Kestrelvane::UniTween
