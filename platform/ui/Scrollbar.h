#pragma once
// A scroll position 0..1 with a handle whose length is `size` of the track; dragging the
// handle or pressing the track moves it, in `numberOfSteps` steps when that is above 1.
#include "platform/core/Delegate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Platform {

enum class ScrollbarDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // Authored.
    Ref<RectTransform> handleRect;
    ScrollbarDirection direction = ScrollbarDirection::LeftToRight;

    static void Describe(TypeBuilder<Scrollbar>& t);

    // 0..1, in numberOfSteps steps when that is above 1; a change is announced by OnValueChanged.
    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The handle's length as a share of the track, 0..1.
    float Size() const { return size_; }
    void SetSize(float s);
    int NumberOfSteps() const { return numberOfSteps_; }
    void SetNumberOfSteps(int n);
    Event<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.Use(); }
    void OnEnable() override { Set(value_, false); }

private:
    // Authored: writing them moves the handle, so they are set through the setters.
    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;

    void Set(float v, bool notify);
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();
    Event<float> onValueChanged_;
};

}  // namespace Platform
