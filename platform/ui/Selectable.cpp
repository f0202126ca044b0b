/*
 * Tracks pointer and interactable state for the controls and turns it into a tint on the target
 * graphic; Button's click handling lives here as well. The pointer handlers only flip two flags
 * and call UpdateTint, which picks the colour from them.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(Button, "Platform.UI.Button")

bool Selectable::IsInteractable() const {
    // The owner test comes first because the canvas group lookup needs the scene object.
    return interactable && Owner() != nullptr && CanvasGroup::Of(GetSceneObject()).interactable;
}

void Selectable::OnCreate() {
    // An authored graphic wins; otherwise one on the same component owner is used, if there is
    // one.
    if (!targetGraphic.IsSet())
        if (Graphic* g = GetComponent<Graphic>()) targetGraphic.Reset(g);
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    down_ = true;
    if (EventSystem* es = EventSystem::Current()) es->SetSelected(&GetSceneObject());
    UpdateTint();
}

// Clears the flag even when the control is not interactable, so one switched off during a press
// does not stay pressed.
void Selectable::OnPointerUp(PointerEventData&) {
    down_ = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    UpdateTint();
}

// The interactable flag or a canvas group can change without a pointer event, so the tint is
// refreshed each frame.
void Selectable::OnLateUpdate() { UpdateTint(); }

// Forgets hover and press, so neither is still set on re-enabling, and returns the graphic to its
// untinted colour.
void Selectable::OnDisable() {
    inside_ = down_ = false;
    if (Graphic* g = targetGraphic.Get()) g->SetTransitionTint(Color::White());
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.Get();
    if (g == nullptr || transition == SelectableTransition::None) return;
    // Disabled beats pressed, pressed beats highlighted. A press keeps its colour while the
    // pointer is outside, until it is released.
    Color c = !IsInteractable() ? colors.disabledColor
              : down_           ? colors.pressedColor
              : inside_         ? colors.highlightedColor
                                : colors.normalColor;
    g->SetTransitionTint(c);
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

// Clicks and calls from code share these checks. The authored calls run before the listeners added
// in code.
void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
    onClick_.Invoke();
}

void ColorBlock::Describe(TypeBuilder<ColorBlock>& t) {
    t.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor);
}

void Selectable::Describe(TypeBuilder<Selectable>& t) {
    t.Field("interactable", &Selectable::interactable).Field("targetGraphic", &Selectable::targetGraphic).Field("colors", &Selectable::colors);
    t.Field("transition", &Selectable::transition);
}

}  // namespace Platform

void Platform::Button::Describe(TypeBuilder<Button>& t) { t.Include<Selectable>().Field("onClick", &Button::onClick); }
