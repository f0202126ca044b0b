#pragma once
// Base of the controls: interactable flag (also off under a non-interactable canvas group),
// a target graphic tinted by state (normal, highlighted, pressed, disabled), and overridable
// pointer handlers. Pointer events reach a control even when it is not interactable, so
// derived controls decide what that means; a disabled component hears nothing.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventData.h"

namespace Platform {

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    static void Describe(TypeBuilder<ColorBlock>& t);
};

// How a control shows its state: by tinting its target graphic, or not at all.
enum class SelectableTransition { None = 0, ColorTint = 1 };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    // Authored.
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    /// Whether the state tints the target graphic (ColorTint, the default) or nothing shows it (None).
    SelectableTransition transition = SelectableTransition::ColorTint;

    static void Describe(TypeBuilder<Selectable>& t);

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    // Interactable here and under every canvas group above.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return targetGraphic.Get(); }
    bool IsPointerInside() const { return inside_; }
    bool IsPointerDown() const { return down_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override {}
    void OnDeselect() override {}
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDisable() override;

protected:
    void UpdateTint();

private:
    bool inside_ = false;
    bool down_ = false;
};

}  // namespace Platform
