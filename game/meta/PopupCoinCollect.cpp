#include "game/meta/PopupCoinCollect.h"

#include "game/flow/Config.h"
#include "game/flow/DataHander.h"
#include "game/meta/ButtonWiring.h"
#include "game/meta/CoinPopups.h"
#include "game/meta/FishCoinManager.h"
#include "game/screens/GamePopup.h"
#include "game/services/RewardedVideo.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Label.h"

PLATFORM_REGISTER_TYPE(PopupCoinCollect, "PopupCoinCollect")

using Quellbrook::Data::DataHander;

void PopupCoinCollect::Describe(Platform::TypeBuilder<PopupCoinCollect>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnOk", &PopupCoinCollect::btnOk)
        .Field("btnWatchVideo", &PopupCoinCollect::btnWatchVideo)
        .Field("txtCoin", &PopupCoinCollect::txtCoin)
        .Field("txtCoinWatch", &PopupCoinCollect::txtCoinWatch)
        .Field("iconFishText", &PopupCoinCollect::iconFishText)
        .Method("ButtonOkPressed", &PopupCoinCollect::ButtonOkPressed)
        .Method("ButtonWatchVideoPressed", &PopupCoinCollect::ButtonWatchVideoPressed);
}

void PopupCoinCollect::Initialize(int coin) {
    DataHander::isKingdom = false;
    coinWatch = coin * Quellbrook::Common::Config::WatchValue();
    if (Platform::Label* l = txtCoin.Get()) l->SetText(std::to_string(coin));
    if (Platform::Label* l = txtCoinWatch.Get()) l->SetText(std::to_string(coinWatch));
    Quellbrook::Meta::Wire(btnOk, this, &PopupCoinCollect::ButtonOkPressed);
    Quellbrook::Meta::Wire(btnWatchVideo, this, &PopupCoinCollect::ButtonWatchVideoPressed);
}

void PopupCoinCollect::Hide() {
    DataHander::isKingdom = true;
    Quellbrook::UI::GamePopup::Instance().Hide();
}

void PopupCoinCollect::ButtonOkPressed() { Hide(); }

void PopupCoinCollect::ButtonWatchVideoPressed() {
    Platform::Ref<PopupCoinCollect> self(this);
    Quellbrook::Controller::RewardedVideo::Request([self] {
        PopupCoinCollect* p = self.Get();
        if (p == nullptr) return;
        Quellbrook::Meta::RewardAndClose(p->coinWatch, p->btnWatchVideo, p->iconFishText, {&p->btnOk, &p->btnWatchVideo}, [self] {
            if (PopupCoinCollect* q = self.Get()) q->Hide();
        });
    });
}

void PopupCoinCollect::AddScore(int score, Platform::Transform* tran) {
    FishCoinManager::AddScore(score, tran, iconFishText.Get());
}
