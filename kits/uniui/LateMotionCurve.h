/*
 * Gives the shared tween code two authored curves and an enlarging factor, so that a release plays
 * both curves one after the other.
 */
#pragma once
// Pops on release along two authored curves. The press does nothing.
#include "kits/uniui/MotionTweenBase.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/core/TypeRegistry.h"

namespace Kestrelvane::UniUI {

class LateMotionCurve : public MotionTweenBase {
public:
    // Authored, beside the shared factors and durations.
    Platform::AnimationCurve curveDown = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    // With the flat default each half of the pop jumps straight to its end value.
    Platform::AnimationCurve curveUp = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);

    // Replaces the inherited 0.92, so the element grows first: a rest scale of 2 goes to 2.3 and
    // then back to 2.
    LateMotionCurve() { percentScaleDown = {1.15f, 1.15f, 1.0f}; }

    static void Describe(Platform::TypeBuilder<LateMotionCurve>& t) {
        t.Include<MotionTweenBase>().Field("curveDown", &LateMotionCurve::curveDown).Field("curveUp", &LateMotionCurve::curveUp);
    }

    void MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;
    void MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override;

protected:
    // Asked for on release, as the first half of the pop.
    UniTween::ITweenPtr ShapeDown() const override;
    UniTween::ITweenPtr ShapeUp() const override;
};

}  // namespace Kestrelvane::UniUI
