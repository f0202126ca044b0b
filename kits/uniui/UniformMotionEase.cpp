/*
 * Plays the whole pop from the press through the shared Pop, with each leg shaped by an easing
 * type and a duration.
 */
#include "kits/uniui/UniformMotionEase.h"

#include "kits/unitween/Easing.h"

namespace Kestrelvane::UniUI {

// The return leg belongs to the press, so a release has nothing left to play.
void UniformMotionEase::MotionUp(Platform::Vector3, Platform::Ref<Platform::RectTransform>) {}

void UniformMotionEase::MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) {
    Pop(defaultScale, affectObject, 0.0f);
}

UniTween::ITweenPtr UniformMotionEase::ShapeDown() const { return UniTween::Easing::Interpolate(easeDown, durationDown); }

UniTween::ITweenPtr UniformMotionEase::ShapeUp() const { return UniTween::Easing::Interpolate(easeUp, durationUp); }

}  // namespace Kestrelvane::UniUI

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::UniformMotionEase, "Kestrelvane.UniUI.UniformMotionEase")
