/*
 * Plays easeDown on press and easeUp on release through the shared Press and Release, which do the
 * tweening.
 */
#include "kits/uniui/MotionEase.h"

#include "kits/unitween/Easing.h"

namespace Kestrelvane::UniUI {

void MotionEase::MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) {
    // Aims at the given rest scale and does not undo the factors, so a press cut short still ends
    // exactly at rest.
    Release(defaultScale, affectObject);
}

void MotionEase::MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) {
    Press(defaultScale, affectObject, 0.0f);
}

UniTween::ITweenPtr MotionEase::ShapeDown() const { return UniTween::Easing::Interpolate(easeDown, durationDown); }

UniTween::ITweenPtr MotionEase::ShapeUp() const { return UniTween::Easing::Interpolate(easeUp, durationUp); }

}  // namespace Kestrelvane::UniUI

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::MotionEase, "Kestrelvane.UniUI.MotionEase")
