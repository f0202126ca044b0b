/*
 * Keeps the given back action in a public field and hands the same one to WireClose, both from the
 * latest Initialize.
 */
#include "game/meta/PopupShop.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupShop, "Quellbrook.UI.PopupShop")

namespace Quellbrook::UI {

void PopupShop::Describe(Platform::TypeBuilder<PopupShop>& t) { t.Include<PopupPlaceholder>(); }

void PopupShop::Initialize(Platform::Action<> actionBack) {
    this->actionBack = actionBack;
    WireClose(actionBack);
}

}  // namespace Quellbrook::UI
