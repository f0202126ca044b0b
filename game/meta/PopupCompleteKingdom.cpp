/*
 * Registers a placeholder popup; a new set-up overwrites the stored coin amount, which is not paid
 * here, and wires close.
 */
#include "game/meta/PopupCompleteKingdom.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(PopupCompleteKingdom, "PopupCompleteKingdom")

void PopupCompleteKingdom::Describe(Platform::TypeBuilder<PopupCompleteKingdom>& t) {
    t.Include<Quellbrook::UI::PopupPlaceholder>();
}

void PopupCompleteKingdom::Initialize(int coin) {
    this->coin = coin;
    WireClose(Platform::Action<>{});
}
