/*
 * Initialize records the caller's back action and passes that same action to WireClose; an empty
 * one is passed on without a check.
 */
#include "game/meta/PopupSkin.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupSkin, "Quellbrook.UI.PopupSkin")

namespace Quellbrook::UI {

void PopupSkin::Describe(Platform::TypeBuilder<PopupSkin>& t) { t.Include<PopupPlaceholder>(); }

void PopupSkin::Initialize(Platform::Action<> actionBack) {
    this->actionBack = actionBack;
    WireClose(actionBack);
}

}  // namespace Quellbrook::UI
