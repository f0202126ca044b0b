/*
 * Registers a placeholder popup whose set-up keeps the given coin count, then wires close with an
 * empty action.
 */
#include "game/meta/PopupCoinCollect.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(PopupCoinCollect, "PopupCoinCollect")

void PopupCoinCollect::Describe(Platform::TypeBuilder<PopupCoinCollect>& t) {
    t.Include<Quellbrook::UI::PopupPlaceholder>();
}

void PopupCoinCollect::Initialize(int coin) {
    this->coin = coin;
    WireClose(Platform::Action<>{});
}
