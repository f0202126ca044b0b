#pragma once
// Pops on press along two authored curves; unlike the other motions its popped scale keeps 1
// as the third component. The release does nothing.
#include "kits/uniui/MotionTweenBase.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/core/TypeRegistry.h"

namespace Kestrelvane::UniUI {

class UniformMotionCurve : public MotionTweenBase {
public:
    // Authored, beside the shared factors and durations.
    Platform::AnimationCurve curveDown = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    Platform::AnimationCurve curveUp = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);

    UniformMotionCurve() { percentScaleDown = {1.15f, 1.15f, 1.15f}; }

    static void Describe(Platform::TypeBuilder<UniformMotionCurve>& t) {
        t.Include<MotionTweenBase>().Field("curveDown", &UniformMotionCurve::curveDown).Field("curveUp", &UniformMotionCurve::curveUp);
    }

    void MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;
    void MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;

protected:
    UniTween::ITweenPtr ShapeDown() const override;
    UniTween::ITweenPtr ShapeUp() const override;
};

}  // namespace Kestrelvane::UniUI
