/*
 * Plays the whole pop from the press: MotionDown hands the rest scale to the shared Pop, and the
 * two shape methods supply a curve and a duration for each leg.
 */
#include "kits/uniui/UniformMotionCurve.h"

#include "kits/unitween/TweenMotion.h"

namespace Kestrelvane::UniUI {

// Empty because the press already includes the return.
void UniformMotionCurve::MotionUp(Platform::Vector3, Platform::Ref<Platform::RectTransform>) {}

void UniformMotionCurve::MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) {
    Pop(defaultScale, affectObject, 1.0f);
}

UniTween::ITweenPtr UniformMotionCurve::ShapeDown() const { return UniTween::TweenMotion::From(curveDown, durationDown); }

UniTween::ITweenPtr UniformMotionCurve::ShapeUp() const { return UniTween::TweenMotion::From(curveUp, durationUp); }

}  // namespace Kestrelvane::UniUI

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::UniformMotionCurve, "Kestrelvane.UniUI.UniformMotionCurve")
