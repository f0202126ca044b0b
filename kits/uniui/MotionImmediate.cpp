/*
 * Writes the scale straight to the element: the press works it out from the rest scale and the
 * factors, and the release puts the rest scale back.
 */
#include "kits/uniui/MotionImmediate.h"

#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

namespace Kestrelvane::UniUI {

void MotionImmediate::MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) {
    affectObject->GetTransform().SetLocalScale(defaultScale);
}

void MotionImmediate::MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) {
    // Built from the rest scale, so repeated presses do not add up: 0.95 on a rest scale of 2
    // gives 1.9 each time.
    affectObject->GetTransform().SetLocalScale(
        {percentScaleDown.x * defaultScale.x, percentScaleDown.y * defaultScale.y, 0.0f});
}

void MotionImmediate::Describe(Platform::TypeBuilder<MotionImmediate>& t) {
    t.Include<IMotion>().Field("percentScaleDown", &MotionImmediate::percentScaleDown);
}

}  // namespace Kestrelvane::UniUI

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::MotionImmediate, "Kestrelvane.UniUI.MotionImmediate")
