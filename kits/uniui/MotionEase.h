#pragma once
// Shrinks on press and comes back on release, each along an easing curve.
#include "kits/uniui/MotionTweenBase.h"
#include "kits/unitween/Easing.h"
#include "platform/core/TypeRegistry.h"

namespace Kestrelvane::UniUI {

class MotionEase : public MotionTweenBase {
public:
    // Authored, beside the shared factors and durations.
    UniTween::Easing::Type easeDown = UniTween::Easing::Type::OutQuad;
    UniTween::Easing::Type easeUp = UniTween::Easing::Type::OutQuad;

    static void Describe(Platform::TypeBuilder<MotionEase>& t) {
        t.Include<MotionTweenBase>().Field("easeDown", &MotionEase::easeDown).Field("easeUp", &MotionEase::easeUp);
    }

    void MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;
    void MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;

protected:
    UniTween::ITweenPtr ShapeDown() const override;
    UniTween::ITweenPtr ShapeUp() const override;
};

}  // namespace Kestrelvane::UniUI
