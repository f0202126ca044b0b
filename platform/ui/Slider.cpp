/*
 * Holds a value between two limits and shows it through the anchors of a fill and a handle.
 * Pointer input becomes a 0..1 fraction in FromPointer, is mapped to the value range by
 * SetNormalizedValue and ends in Set, as do the other setters. Set redraws before it notifies, so
 * listeners find the visuals already up to date.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(Slider, "Platform.UI.Slider")

float Slider::NormalizedValue() const {
    // Equal limits leave no range to divide by, so the slider shows its start.
    if (maxValue_ == minValue_) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float n) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(n))); }

// The value is kept where possible and pulled inside the new limit otherwise: with a value of 3, a
// minimum of 5 moves it to 5 and notifies. The visuals are redrawn even if the value stays,
// because its fraction has changed.
void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
}

void Slider::Set(float v, bool notify) {
    // The limits may be given in reverse order; sorting them keeps the clamp valid, while the
    // fraction still runs from minimum to maximum.
    float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
    float c = Mathf::Clamp(v, lo, hi);
    if (wholeNumbers) c = std::round(c);
    bool changed = c != value_;
    value_ = c;
    UpdateVisuals();
    if (changed && notify) {
        // A listener may set the slider again during the first call. The copy makes both groups
        // receive the value of this change.
        const float value = value_;
        onValueChanged.Invoke(value);
        onValueChanged_.Invoke(value);
    }
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
    auto setAxis = [&](Vector2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        // The fill grows from the starting side: at 0.25 it spans 0 to 0.25, or 0.75 to 1 when
        // reversed.
        if (reverse) setAxis(amin, 1 - n); else setAxis(amax, n);
        fill->anchorMin = amin;
        fill->anchorMax = amax;
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        float at = reverse ? 1 - n : n;
        setAxis(amin, at);
        // Both anchors meet at one point along the axis, so the handle's length does not depend on
        // the value.
        setAxis(amax, at);
        handle->anchorMin = amin;
        handle->anchorMax = amax;
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    RectTransform* area = GetSceneObject().GetComponent<RectTransform>();
    // The handle is anchored within its parent, so the pointer is measured against that rectangle
    // to put the handle under it.
    if (RectTransform* h = handleRect.Get())
        if (RectTransform* p = h->ParentRect()) area = p;
    if (area == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera, local)) return;
    Rect r = area->GetRect();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    // The fraction covers the whole length, with no allowance for the handle: 50 units into a
    // width of 200 gives 0.25, or 0.75 once reversed. Positions beyond the ends are clamped by
    // SetNormalizedValue.
    float n = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) n = 1 - n;
    SetNormalizedValue(n);
}

// The base call handles the pressed state and selection; the value then jumps to the pressed point
// without waiting for a drag.
void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    t.Include<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace Platform
