#include "game/meta/PopupGiftCoin.h"

#include "game/meta/ButtonWiring.h"
#include "game/meta/CoinPopups.h"
#include "game/meta/FishCoinManager.h"
#include "game/screens/GamePopup.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/localization/Localization.h"
#include "platform/ui/Label.h"

PLATFORM_REGISTER_TYPE(PopupGiftCoin, "PopupGiftCoin")

void PopupGiftCoin::Describe(Platform::TypeBuilder<PopupGiftCoin>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnClaim", &PopupGiftCoin::btnClaim)
        .Field("txtCoin", &PopupGiftCoin::txtCoin)
        .Field("txtTitle", &PopupGiftCoin::txtTitle)
        .Field("iconFishText", &PopupGiftCoin::iconFishText)
        .Method("ButtonClaimPressed", &PopupGiftCoin::ButtonClaimPressed);
}

void PopupGiftCoin::Initialize(int coin, const std::string& title) {
    gitCoin = coin;
    if (Platform::Label* l = txtCoin.Get()) l->SetText("+ " + std::to_string(coin));
    if (Platform::Label* l = txtTitle.Get()) {
        std::string shown;
        l->SetText(Platform::Localization::Get().TryGetTranslation(title, shown) ? shown : title);
    }
    Quellbrook::Meta::Wire(btnClaim, this, &PopupGiftCoin::ButtonClaimPressed);
}

void PopupGiftCoin::ButtonClaimPressed() {
    Quellbrook::Meta::RewardAndClose(gitCoin, btnClaim, iconFishText, {&btnClaim},
                                     [] { Quellbrook::UI::GamePopup::Instance().Hide(); });
}

void PopupGiftCoin::AddScore(int score, Platform::Transform* tran) {
    FishCoinManager::AddScore(score, tran, iconFishText.Get());
}
