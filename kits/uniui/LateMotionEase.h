#pragma once
// Pops on release along two easing curves. The press does nothing.
#include "kits/uniui/MotionTweenBase.h"
#include "kits/unitween/Easing.h"
#include "platform/core/TypeRegistry.h"

namespace Kestrelvane::UniUI {

class LateMotionEase : public MotionTweenBase {
public:
    // Authored, beside the shared factors and durations.
    UniTween::Easing::Type easeDown = UniTween::Easing::Type::OutQuad;
    UniTween::Easing::Type easeUp = UniTween::Easing::Type::OutQuad;

    LateMotionEase() { percentScaleDown = {1.15f, 1.15f, 1.0f}; }

    static void Describe(Platform::TypeBuilder<LateMotionEase>& t) {
        t.Include<MotionTweenBase>().Field("easeDown", &LateMotionEase::easeDown).Field("easeUp", &LateMotionEase::easeUp);
    }

    void MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;
    void MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;

protected:
    UniTween::ITweenPtr ShapeDown() const override;
    UniTween::ITweenPtr ShapeUp() const override;
};

}  // namespace Kestrelvane::UniUI
