/*
 * Keeps a value in 0..1 and shows it by placing the handle's anchors within its parent. Presses
 * and drags go through FromPointer, which turns the pointer into a value, and on to Set, which
 * clamps, applies steps, moves the handle and then notifies. FromPointer and UpdateVisuals are
 * inverses and must agree on direction and handle size.
 */
#include "platform/ui/Scrollbar.h"

#include <cmath>

#include "platform/core/Mathf.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(Scrollbar, "Platform.UI.Scrollbar")

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

// Negative counts become 0, meaning continuous. The current value is snapped to the new steps at
// once, which may notify listeners.
void Scrollbar::SetNumberOfSteps(int n) {
    numberOfSteps_ = n < 0 ? 0 : n;
    Set(value_, true);
}

void Scrollbar::Set(float v, bool notify) {
    float c = Mathf::Clamp01(v);
    // Steps include both ends, so 5 steps allow 0, 0.25, 0.5, 0.75 and 1: a value of 0.4 gives
    // 1.6, rounds to 2 and becomes 0.5. The test for more than 1 also prevents a division by zero.
    if (numberOfSteps_ > 1) c = std::round(c * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    bool changed = c != value_;
    value_ = c;
    UpdateVisuals();
    if (changed && notify) onValueChanged_.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.Get();
    if (h == nullptr) return;
    // The handle travels only the part of the track it does not cover. With value 0.25 and size
    // 0.2 it spans 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    float movement = value_ * (1 - size_);
    bool reverse = direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
    int axis = (direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft) ? 0 : 1;
    Vector2 amin{0, 0}, amax{1, 1};
    float lo = reverse ? 1 - movement - size_ : movement;
    (axis == 0 ? amin.x : amin.y) = lo;
    (axis == 0 ? amax.x : amax.y) = lo + size_;
    h->anchorMin = amin;
    h->anchorMax = amax;
}

void Scrollbar::FromPointer(const PointerEventData& e) {
    RectTransform* track = GetSceneObject().GetComponent<RectTransform>();
    // Anchors are relative to the handle's parent, so the pointer is measured there when possible.
    if (RectTransform* h = handleRect.Get())
        if (RectTransform* p = h->ParentRect()) track = p;
    if (track == nullptr) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position, e.pressEventCamera, local)) return;
    Rect r = track->GetRect();
    bool horizontal = direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft;
    float len = horizontal ? r.width : r.height;
    float along = horizontal ? local.x - r.x : local.y - r.y;
    float free = len * (1 - size_);
    // Centres the handle on the pointer: on a 200 long track with size 0.2, a press at 60 gives
    // (60 - 20) / 160 = 0.25. A handle filling the track has no free length, so the value falls to
    // 0 before any reversal.
    float n = free > 0 ? (along - len * size_ * 0.5f) / free : 0;
    if (direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom) n = 1 - n;
    SetValue(n);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FromPointer(e);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e);
}

void Scrollbar::Describe(TypeBuilder<Scrollbar>& t) {
    t.Include<Selectable>()
        .Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction)
        .Field("value", &Scrollbar::value_)
        .Field("size", &Scrollbar::size_)
        .Field("numberOfSteps", &Scrollbar::numberOfSteps_);
}

}  // namespace Platform
