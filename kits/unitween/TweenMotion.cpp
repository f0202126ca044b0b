/*
 * Shapes that turn elapsed time into progress along a distance. A caller asks for the finish time
 * and for positions with the same distance, since the speed-based shapes derive their timing from
 * it. The fields are const, so one shape can serve several runs with different start times; the
 * random shape alone draws from state shared across the process.
 */
#include "kits/unitween/TweenMotion.h"

#include <cmath>
#include <cstdint>
#include <random>

#include "platform/core/Mathf.h"

namespace Kestrelvane::UniTween {

namespace {

using Platform::Mathf::Clamp;

// The jitter needs no quality and must repeat from run to run, so one fixed-seed source
// serves every random shape.
float RandomRange(float min, float max) {
    // Random shapes draw in turn from this one sequence, so the values one of them gets depend on
    // how many draws came before.
    static std::mt19937 source(0x5eed1234u);
    float u = static_cast<float>(static_cast<double>(source()) / static_cast<double>(std::mt19937::max()));
    return min + (max - min) * u;
}

}  // namespace

class TweenMotion::AccelerationTween final : public ITween {
public:
    AccelerationTween(float acceleration, float velocityStart) : _acceleration(acceleration), _velocityStart(velocityStart) {}
    float CalculateFinishTime(float d) const override {
        float a = _acceleration, u = _velocityStart;
        // The earlier root of a/2 t^2 + u t = d. With a = 2, u = 1 and d = 6 it is (sqrt(25) - 1)
        // / 2 = 2 seconds; when braking with a = -2, u = 5 and d = 6 it is also 2, not the later
        // root 3.
        return (std::sqrt((a * 2.0f) * d + u * u) - u) / a;
    }
    float CalculatePosition(float t, float d) const override {
        return Clamp((_acceleration / 2.0f * t * t + _velocityStart * t) / d, 0.0f, 1.0f);
    }

private:
    const float _acceleration;
    const float _velocityStart;
};

class TweenMotion::CurveTimeTween final : public ITween {
public:
    CurveTimeTween(Platform::AnimationCurve curve, float duration) : _curve(std::move(curve)), _duration(duration) {}
    float CalculateFinishTime(float) const override { return _duration; }
    // Not clamped: a curve that rises above 1 carries the movement past its target.
    float CalculatePosition(float t, float) const override { return _curve.Evaluate(t / _duration); }

private:
    const Platform::AnimationCurve _curve;
    const float _duration;
};

// No factory makes one; kept with its siblings for a speed-timed curve.
class TweenMotion::CurveVelocityTween final : public ITween {
public:
    CurveVelocityTween(Platform::AnimationCurve curve, float velocity) : _curve(std::move(curve)), _velocity(velocity) {}
    float CalculateFinishTime(float) const override { return _curve.Keys().at(_curve.Keys().size() - 1).time / _velocity; }
    float CalculatePosition(float t, float d) const override { return _curve.Evaluate(t / CalculateFinishTime(d)); }

private:
    const Platform::AnimationCurve _curve;
    const float _velocity;
};

class TweenMotion::RandomDurationTween final : public ITween {
public:
    RandomDurationTween(float duration, float min, float max) : _duration(duration), _min(min), _max(max) {}
    float CalculateFinishTime(float) const override { return _duration; }
    float CalculatePosition(float t, float) const override {
        // The last step of a run asks for the position at the finish time itself, so the jitter
        // ends at rest on 0 and not on a stray draw.
        return Platform::Mathf::Approximately(t, _duration) ? 0.0f : RandomRange(_min, _max);
    }

private:
    const float _duration;
    const float _min;
    const float _max;
};

class TweenMotion::UniformTween final : public ITween {
public:
    explicit UniformTween(float velocity) : _velocity(velocity) {}
    float CalculateFinishTime(float d) const override { return d / _velocity; }
    float CalculatePosition(float t, float d) const override {
        float finish = d / _velocity;
        // A move of no length is over as soon as it starts; 0/0 would give NaN.
        if (finish == 0.0f) return 1.0f;
        // At velocity 4 a distance of 10 takes 2.5 seconds, so t = 1 gives 0.4.
        return Clamp(t / finish, 0.0f, 1.0f);
    }

private:
    const float _velocity;
};

ITweenPtr TweenMotion::Acceleration(float acceleration, float velocityStart) {
    return std::make_shared<AccelerationTween>(acceleration, velocityStart);
}
ITweenPtr TweenMotion::From(Platform::AnimationCurve curve, float duration) {
    return std::make_shared<CurveTimeTween>(std::move(curve), duration);
}
ITweenPtr TweenMotion::Random(float duration, float min, float max) {
    return std::make_shared<RandomDurationTween>(duration, min, max);
}
ITweenPtr TweenMotion::Uniform(float velocity) { return std::make_shared<UniformTween>(velocity); }

}  // namespace Kestrelvane::UniTween
