#pragma once
// Pops on press: grows past the rest scale and comes back, along two easing curves. The
// release does nothing.
#include "kits/uniui/MotionTweenBase.h"
#include "kits/unitween/Easing.h"
#include "platform/core/TypeRegistry.h"

namespace Kestrelvane::UniUI {

class UniformMotionEase : public MotionTweenBase {
public:
    // Authored, beside the shared factors and durations.
    UniTween::Easing::Type easeDown = UniTween::Easing::Type::OutQuad;
    UniTween::Easing::Type easeUp = UniTween::Easing::Type::OutQuad;

    UniformMotionEase() { percentScaleDown = {1.15f, 1.15f, 1.0f}; }

    static void Describe(Platform::TypeBuilder<UniformMotionEase>& t) {
        t.Include<MotionTweenBase>().Field("easeDown", &UniformMotionEase::easeDown).Field("easeUp", &UniformMotionEase::easeUp);
    }

    void MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;
    void MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;

protected:
    UniTween::ITweenPtr ShapeDown() const override;
    UniTween::ITweenPtr ShapeUp() const override;
};

}  // namespace Kestrelvane::UniUI
