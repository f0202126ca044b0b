/*
 * Leaves the press without effect and turns each release into a shared pop shaped by easeDown and
 * then easeUp.
 */
#include "kits/uniui/LateMotionEase.h"

#include "kits/unitween/Easing.h"

namespace Kestrelvane::UniUI {

void LateMotionEase::MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) {
    // The 0 is the third component of the popped scale; the second half brings back the z of the
    // rest scale.
    Pop(defaultScale, affectObject, 0.0f);
}

void LateMotionEase::MotionDown(Platform::Vector3, Platform::Ref<Platform::RectTransform>) {}

UniTween::ITweenPtr LateMotionEase::ShapeDown() const { return UniTween::Easing::Interpolate(easeDown, durationDown); }

UniTween::ITweenPtr LateMotionEase::ShapeUp() const { return UniTween::Easing::Interpolate(easeUp, durationUp); }

}  // namespace Kestrelvane::UniUI

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::LateMotionEase, "Kestrelvane.UniUI.LateMotionEase")
