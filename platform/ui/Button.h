#pragma once
// A control that fires its click event on release when it was pressed and the pointer did not
// leave it; a non-interactable or disabled button fires nothing. A click runs the authored
// calls first, in authored order, then the listeners added in code, which are added and
// removed by identity (Action), or all at once.
#include "platform/core/AuthoredCall.h"
#include "platform/core/Delegate.h"
#include "platform/ui/Selectable.h"

namespace Platform {

class Button : public Selectable, public IPointerClickHandler {
public:
    // Authored.
    /// Calls run on every click, before the listeners added in code.
    AuthoredEvent<> onClick;

    static void Describe(TypeBuilder<Button>& t) { t.Include<Selectable>().Field("onClick", &Button::onClick); }

    Event<>& OnClick() { return onClick_; }
    // What a click does; overriders call this to keep the click.
    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code (keyboard, tests) as the pointer would.
    void Press();

private:
    Event<> onClick_;
};

}  // namespace Platform
