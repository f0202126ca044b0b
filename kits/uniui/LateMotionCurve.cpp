/*
 * Hands the whole release to the shared pop, which runs along curveDown first and then along
 * curveUp, and ignores the press.
 */
#include "kits/uniui/LateMotionCurve.h"

#include "kits/unitween/TweenMotion.h"

namespace Kestrelvane::UniUI {

void LateMotionCurve::MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) {
    Pop(defaultScale, affectObject, 0.0f);
}

// Stops nothing either, so a pop still running from the last release plays on through a new press.
void LateMotionCurve::MotionDown(Platform::Vector3, Platform::Ref<Platform::RectTransform>) {}

UniTween::ITweenPtr LateMotionCurve::ShapeDown() const { return UniTween::TweenMotion::From(curveDown, durationDown); }

UniTween::ITweenPtr LateMotionCurve::ShapeUp() const { return UniTween::TweenMotion::From(curveUp, durationUp); }

}  // namespace Kestrelvane::UniUI

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::LateMotionCurve, "Kestrelvane.UniUI.LateMotionCurve")
