/*
 * Holds the compiled half of the press motion template: the shape methods that build its tweens,
 * one instantiation per pair of shape and style, and the type registrations.
 */
#include "kits/uniui/TweenPressMotion.h"

#include "kits/unitween/Easing.h"
#include "kits/unitween/TweenMotion.h"

namespace Kestrelvane::UniUI {

// The template passes durationDown to Down and durationUp to Up, so each direction keeps its own
// length.
UniTween::ITweenPtr EaseShape::Down(float duration) const { return UniTween::Easing::Interpolate(easeDown, duration); }
UniTween::ITweenPtr EaseShape::Up(float duration) const { return UniTween::Easing::Interpolate(easeUp, duration); }
UniTween::ITweenPtr CurveShape::Down(float duration) const { return UniTween::TweenMotion::From(curveDown, duration); }
UniTween::ITweenPtr CurveShape::Up(float duration) const { return UniTween::TweenMotion::From(curveUp, duration); }

// The header declares these same six as extern, so files that include it rely on the code
// generated here. A pair declared there without its line here can fail to link.
template class TweenPressMotion<EaseShape, PressStyle::Normal>;
template class TweenPressMotion<CurveShape, PressStyle::Normal>;
template class TweenPressMotion<EaseShape, PressStyle::Uniform>;
template class TweenPressMotion<CurveShape, PressStyle::Uniform>;
template class TweenPressMotion<EaseShape, PressStyle::Late>;
template class TweenPressMotion<CurveShape, PressStyle::Late>;

}  // namespace Kestrelvane::UniUI

// The aliases are needed here: the comma in a template argument list would split the macro's
// argument in two.
PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::MotionEase, "Kestrelvane.UniUI.MotionEase")
PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::MotionCurve, "Kestrelvane.UniUI.MotionCurve")
PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::UniformMotionEase, "Kestrelvane.UniUI.UniformMotionEase")
PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::UniformMotionCurve, "Kestrelvane.UniUI.UniformMotionCurve")
PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::LateMotionEase, "Kestrelvane.UniUI.LateMotionEase")
PLATFORM_REGISTER_TYPE(Kestrelvane::UniUI::LateMotionCurve, "Kestrelvane.UniUI.LateMotionCurve")
