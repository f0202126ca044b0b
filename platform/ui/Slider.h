#pragma once
// A value between a minimum and a maximum, set by pressing or dragging along the control;
// the fill rectangle stretches and the handle moves to show it. A change runs the authored
// calls first (an operation taking a float without an authored argument gets the new value),
// then the listeners added in code.
#include "platform/core/AuthoredCall.h"
#include "platform/core/Delegate.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Platform {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // Authored.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    // Values snap to whole numbers.
    bool wholeNumbers = false;
    /// Calls run on every change of the value, before the listeners added in code.
    AuthoredEvent<float> onValueChanged;

    static void Describe(TypeBuilder<Slider>& t);

    // Between the minimum and the maximum; a value set outside is clamped to them (and
    // rounded with wholeNumbers), and a change is announced by OnValueChanged.
    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float n);
    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    Event<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.Use(); }
    void OnEnable() override { Set(value_, false); }

private:
    // Authored: writing them moves the value, so they are set through the setters.
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;

    void Set(float v, bool notify);
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();
    Event<float> onValueChanged_;
};

}  // namespace Platform
