#include "game/meta/PopupCompleteKingdom.h"

#include "game/flow/DataHander.h"
#include "game/meta/ButtonWiring.h"
#include "game/meta/CoinPopups.h"
#include "game/meta/FishCoinManager.h"
#include "game/screens/GamePopup.h"
#include "game/services/RewardedVideo.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Label.h"

PLATFORM_REGISTER_TYPE(PopupCompleteKingdom, "PopupCompleteKingdom")

using Quellbrook::Data::DataHander;

void PopupCompleteKingdom::Describe(Platform::TypeBuilder<PopupCompleteKingdom>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnClaim", &PopupCompleteKingdom::btnClaim)
        .Field("btnWatchVideo", &PopupCompleteKingdom::btnWatchVideo)
        .Field("txtCoin", &PopupCompleteKingdom::txtCoin)
        .Field("txtCoinWatch", &PopupCompleteKingdom::txtCoinWatch)
        .Field("iconFishText", &PopupCompleteKingdom::iconFishText)
        .Method("ButtonClaimPressed", &PopupCompleteKingdom::ButtonClaimPressed)
        .Method("ButtonWatchVideoPressed", &PopupCompleteKingdom::ButtonWatchVideoPressed);
}

void PopupCompleteKingdom::Initialize(int coin) {
    DataHander::isKingdom = false;
    coinBonus = coin;
    coinWatchBonus = 2 * coin;
    if (Platform::Label* l = txtCoin.Get()) l->SetText("+ " + std::to_string(coinBonus));
    if (Platform::Label* l = txtCoinWatch.Get()) l->SetText(std::to_string(coinWatchBonus));
    Quellbrook::Meta::Show(btnClaim, true);
    Quellbrook::Meta::Show(btnWatchVideo, true);
    Quellbrook::Meta::Wire(btnClaim, this, &PopupCompleteKingdom::ButtonClaimPressed);
    Quellbrook::Meta::Wire(btnWatchVideo, this, &PopupCompleteKingdom::ButtonWatchVideoPressed);
}

void PopupCompleteKingdom::Reward(int score, const Platform::Ref<Kestrelvane::UniUI::UniButton>& from) {
    Quellbrook::Meta::RewardAndClose(score, from, iconFishText, {&btnClaim, &btnWatchVideo}, [] {
        DataHander::isKingdom = true;
        Quellbrook::UI::GamePopup::Instance().Hide();
    });
}

void PopupCompleteKingdom::ButtonClaimPressed() { Reward(coinBonus, btnClaim); }

void PopupCompleteKingdom::ButtonWatchVideoPressed() {
    Platform::Ref<PopupCompleteKingdom> self(this);
    Quellbrook::Controller::RewardedVideo::Request([self] {
        if (PopupCompleteKingdom* p = self.Get()) p->Reward(p->coinWatchBonus, p->btnWatchVideo);
    });
}

void PopupCompleteKingdom::AddScore(int score, Platform::Transform* tran) {
    FishCoinManager::AddScore(score, tran, iconFishText.Get());
}
