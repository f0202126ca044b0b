/*
 * Builds the tween for a change in a progress bar's value, shaped by an easing type or by an
 * authored curve. Both Tween methods take their length from the inherited TweenDuration, so they
 * differ only in shape.
 */
#include "kits/uniui/ProgressMotion.h"

#include <cmath>

#include "kits/unitween/TweenMotion.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::ProgressEase, "Kestrelvane.UniUI.ProgressEase")
PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::ProgressCurve, "Kestrelvane.UniUI.ProgressCurve")

namespace Kestrelvane::UniUI {

float ProgressHelper::CaculateDuration(float delta, float oneUnitValue, float percentIncreate, float time) {
    // The sign is dropped, so a loss takes as long as an equal gain. With the default timing a
    // delta of -5 is 0.5 units and takes 0.1 s; 30 is 3 units and takes (1 + 3 * 20 / 100) * 0.2 =
    // 0.32 s.
    float units = std::fabs(delta) / oneUnitValue;
    if (units <= 1.0f) return units * time;
    return (1.0f + units * percentIncreate / 100.0f) * time;
}

void ProgressMotionTiming::Describe(Platform::TypeBuilder<ProgressMotionTiming>& t) {
    t.Include<IMotionProgressBar>()
        .Field("delay", &ProgressMotionTiming::delay)
        .Field("duration", &ProgressMotionTiming::duration)
        .Field("oneUnitValue", &ProgressMotionTiming::oneUnitValue)
        .Field("percentDurationIncrease", &ProgressMotionTiming::percentDurationIncrease);
}

void ProgressEase::Describe(Platform::TypeBuilder<ProgressEase>& t) {
    t.Include<ProgressMotionTiming>().Field("ease", &ProgressEase::ease);
}

// The delta sets only how long the tween runs; how far the bar travels is left to the caller.
UniTween::ITweenPtr ProgressEase::Tween(float value) { return UniTween::Easing::Interpolate(ease, TweenDuration(value)); }

void ProgressCurve::Describe(Platform::TypeBuilder<ProgressCurve>& t) {
    t.Include<ProgressMotionTiming>().Field("curve", &ProgressCurve::curve);
}

UniTween::ITweenPtr ProgressCurve::Tween(float value) { return UniTween::TweenMotion::From(curve, TweenDuration(value)); }

}  // namespace Kestrelvane::UniUI
