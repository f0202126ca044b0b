#pragma once
// The six tweening press motions, one template: what a press and a release do (the style) and
// what shapes the two tweens (two easing curves or two authored curves).
//
//   Normal:  shrinks on press and comes back on release.
//   Uniform: pops on press (grows past the rest scale and comes back); the release does
//            nothing. The uniform curve's pop keeps 1 as the third component of its scale
//            and pops by 1.15 on every axis.
//   Late:    pops on release; the press does nothing.
//
// Each is its own type, registered under its own name, so authored data names them as before
// (`{"type": "Kestrelvane.UniUI.MotionEase", ...}`).
#include <type_traits>

#include "kits/uniui/MotionTweenBase.h"
#include "kits/unitween/Easing.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/core/TypeBuilder.h"

namespace Kestrelvane::UniUI {

// Two easing curves, one per direction.
struct EaseShape {
    // Authored.
    UniTween::Easing::Type easeDown = UniTween::Easing::Type::OutQuad;  // the press tween or the first half of a pop
    UniTween::Easing::Type easeUp = UniTween::Easing::Type::OutQuad;    // the release tween or the second half

    template <class T>
    static void DescribeShape(Platform::TypeBuilder<T>& t) {
        t.Field("easeDown", &EaseShape::easeDown).Field("easeUp", &EaseShape::easeUp);
    }
    UniTween::ITweenPtr Down(float duration) const;
    UniTween::ITweenPtr Up(float duration) const;
};

// Two authored curves over the tween's progress; the default flat curves (1 at every time)
// jump straight to the end.
struct CurveShape {
    // Authored.
    Platform::AnimationCurve curveDown = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    Platform::AnimationCurve curveUp = Platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);

    template <class T>
    static void DescribeShape(Platform::TypeBuilder<T>& t) {
        t.Field("curveDown", &CurveShape::curveDown).Field("curveUp", &CurveShape::curveUp);
    }
    UniTween::ITweenPtr Down(float duration) const;
    UniTween::ITweenPtr Up(float duration) const;
};

enum class PressStyle { Normal, Uniform, Late };

template <class Shape, PressStyle Style>
class TweenPressMotion : public MotionTweenBase, public Shape {
public:
    TweenPressMotion() {
        if constexpr (Style != PressStyle::Normal) percentScaleDown = {1.15f, 1.15f, kKeepsZ ? 1.15f : 1.0f};
    }

    static void Describe(Platform::TypeBuilder<TweenPressMotion>& t) {
        t.template Include<MotionTweenBase>();
        Shape::DescribeShape(t);
    }

    void MotionUp(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override {
        if constexpr (Style == PressStyle::Normal) Release(defaultScale, affectObject);
        if constexpr (Style == PressStyle::Late) Pop(defaultScale, affectObject, 0.0f);
    }
    void MotionDown(Platform::Vector3 defaultScale, Platform::Ref<Platform::RectTransform> affectObject) override {
        if constexpr (Style == PressStyle::Normal) Press(defaultScale, affectObject, 0.0f);
        if constexpr (Style == PressStyle::Uniform) Pop(defaultScale, affectObject, kKeepsZ ? 1.0f : 0.0f);
    }

protected:
    UniTween::ITweenPtr ShapeDown() const override { return Shape::Down(durationDown); }
    UniTween::ITweenPtr ShapeUp() const override { return Shape::Up(durationUp); }

private:
    static constexpr bool kKeepsZ = Style == PressStyle::Uniform && std::is_same_v<Shape, CurveShape>;
};

using MotionEase = TweenPressMotion<EaseShape, PressStyle::Normal>;
using MotionCurve = TweenPressMotion<CurveShape, PressStyle::Normal>;
using UniformMotionEase = TweenPressMotion<EaseShape, PressStyle::Uniform>;
using UniformMotionCurve = TweenPressMotion<CurveShape, PressStyle::Uniform>;
using LateMotionEase = TweenPressMotion<EaseShape, PressStyle::Late>;
using LateMotionCurve = TweenPressMotion<CurveShape, PressStyle::Late>;

extern template class TweenPressMotion<EaseShape, PressStyle::Normal>;
extern template class TweenPressMotion<CurveShape, PressStyle::Normal>;
extern template class TweenPressMotion<EaseShape, PressStyle::Uniform>;
extern template class TweenPressMotion<CurveShape, PressStyle::Uniform>;
extern template class TweenPressMotion<EaseShape, PressStyle::Late>;
extern template class TweenPressMotion<CurveShape, PressStyle::Late>;

}  // namespace Kestrelvane::UniUI
