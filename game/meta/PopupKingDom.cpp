#include "game/meta/PopupKingDom.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupKingDom, "Quellbrook.UI.PopupKingDom")

namespace Quellbrook::UI {

void PopupKingDom::Describe(Platform::TypeBuilder<PopupKingDom>& t) { t.Include<PopupPlaceholder>(); }

void PopupKingDom::Initialize(Platform::Action<> actionBack) {
    this->actionBack = actionBack;
    WireClose(actionBack);
}

}  // namespace Quellbrook::UI
