/*
 * Stores the coin amount and title of the latest Initialize call unchanged, then wires the close
 * with an empty action.
 */
#include "game/meta/PopupGiftCoin.h"

#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(PopupGiftCoin, "PopupGiftCoin")

void PopupGiftCoin::Describe(Platform::TypeBuilder<PopupGiftCoin>& t) { t.Include<Quellbrook::UI::PopupPlaceholder>(); }

void PopupGiftCoin::Initialize(int coin, const std::string& title) {
    this->coin = coin;
    this->title = title;
    WireClose(Platform::Action<>{});
}
