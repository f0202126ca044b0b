/*
 * Plays curveDown on press and curveUp on release, and leaves the start scale, the clock and the
 * stopping of earlier tweens to the shared base.
 */
#include "kits/uniui/MotionCurve.h"

#include "kits/unitween/TweenMotion.h"

namespace Kestrelvane::UniUI {

void MotionCurve::MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) {
    Release(defaultScale, affectObject);
}

void MotionCurve::MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) {
    Press(defaultScale, affectObject, 0.0f);
}

// Called anew for each press, so a changed curve or duration takes effect at the next one.
UniTween::ITweenPtr MotionCurve::ShapeDown() const { return UniTween::TweenMotion::From(curveDown, durationDown); }

UniTween::ITweenPtr MotionCurve::ShapeUp() const { return UniTween::TweenMotion::From(curveUp, durationUp); }

}  // namespace Kestrelvane::UniUI

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::MotionCurve, "Kestrelvane.UniUI.MotionCurve")
