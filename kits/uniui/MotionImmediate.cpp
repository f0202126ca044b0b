#include "kits/uniui/MotionImmediate.h"

#include "platform/core/Transform.h"

namespace Kestrelvane::UniUI {

void MotionImmediate::MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) {
    affectObject->GetTransform().SetLocalScale(defaultScale);
}

void MotionImmediate::MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) {
    affectObject->GetTransform().SetLocalScale(
        {percentScaleDown.x * defaultScale.x, percentScaleDown.y * defaultScale.y, 0.0f});
}

}  // namespace Kestrelvane::UniUI

PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::MotionImmediate, "Kestrelvane.UniUI.MotionImmediate")
