#pragma once
// Shrinks on press and comes back on release, each along an authored curve; the default flat
// curves (1 at every time) jump straight to the end.
#include "kits/uniui/MotionTweenBase.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/core/TypeRegistry.h"

namespace Kestrelvane::UniUI {

class MotionCurve : public MotionTweenBase {
public:
    // Authored, beside the shared factors and durations.
    Platform::AnimationCurve curveDown = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    Platform::AnimationCurve curveUp = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);

    static void Describe(Platform::TypeBuilder<MotionCurve>& t) {
        t.Include<MotionTweenBase>().Field("curveDown", &MotionCurve::curveDown).Field("curveUp", &MotionCurve::curveUp);
    }

    void MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;
    void MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;

protected:
    UniTween::ITweenPtr ShapeDown() const override;
    UniTween::ITweenPtr ShapeUp() const override;
};

}  // namespace Kestrelvane::UniUI
