#pragma once
// How a progress bar moves: the quiet time before the trailing bar follows, and the tween for
// a delta, whose duration grows with the delta's size (ProgressHelper::CaculateDuration).
// Scene data holds a motion by type name, as the press motions are held.
#include <memory>

#include "kits/unitween/Easing.h"
#include "kits/unitween/ITween.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/AnimationCurve.h"

namespace Kestrelvane::UniUI {

class IMotionProgressBar {
public:
    virtual ~IMotionProgressBar() = default;
    // Milliseconds of quiet before the trailing bar follows.
    virtual float Delay() const = 0;
    // Seconds a delta of one unit takes.
    virtual float Duration() const = 0;
    virtual float OneUnitValue() const = 0;
    // Percent of Duration added for every unit beyond the first.
    virtual float PercentDurationIncrease() const = 0;
    virtual UniTween::ITweenPtr Tween(float value) = 0;
};

class ProgressHelper {
public:
    // Seconds a move by `delta` takes: a share of `time` up to one unit, then `time` grown by
    // `percentIncreate` percent for every unit (the name's spelling is the kit's own).
    static float CaculateDuration(float delta, float oneUnitValue, float percentIncreate, float time);
};

// The timing both motions share, and the properties that read it.
class ProgressMotionTiming : public IMotionProgressBar {
public:
    /// Quiet time before the trailing bar follows, milliseconds (default 150).
    float delay = 150.0f;
    /// Tween time for a delta of one unit, seconds (default 0.2).
    float duration = 0.2f;
    /// Size of one unit of delta (default 10).
    float oneUnitValue = 10.0f;
    /// Percent of `duration` added per unit beyond the first (default 20).
    float percentDurationIncrease = 20.0f;

    static void Describe(Platform::TypeBuilder<ProgressMotionTiming>& t);

    float Delay() const override { return delay; }
    float Duration() const override { return duration; }
    float OneUnitValue() const override { return oneUnitValue; }
    float PercentDurationIncrease() const override { return percentDurationIncrease; }

protected:
    float TweenDuration(float value) const {
        return ProgressHelper::CaculateDuration(value, oneUnitValue, percentDurationIncrease, duration);
    }
};

// Moves along an easing curve.
class ProgressEase : public ProgressMotionTiming {
public:
    /// The easing curve (default InQuad).
    UniTween::Easing::Type ease = UniTween::Easing::Type::InQuad;

    static void Describe(Platform::TypeBuilder<ProgressEase>& t);
    UniTween::ITweenPtr Tween(float value) override;
};

// Moves along an authored curve over the move's progress; the default curve, flat at 1,
// puts the bar at its target at once.
class ProgressCurve : public ProgressMotionTiming {
public:
    /// Progress (0..1) by share of the move's time.
    Platform::AnimationCurve curve = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);

    static void Describe(Platform::TypeBuilder<ProgressCurve>& t);
    UniTween::ITweenPtr Tween(float value) override;
};

}  // namespace Kestrelvane::UniUI
