#include "game/meta/PopupShop.h"

#include "game/flow/DataHander.h"
#include "game/meta/ButtonWiring.h"
#include "game/meta/FishCoinManager.h"
#include "game/services/RewardedVideo.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupShop, "Quellbrook.UI.PopupShop")

namespace Quellbrook::UI {

void PopupShop::Describe(Platform::TypeBuilder<PopupShop>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnClose", &PopupShop::btnClose)
        .Field("btnFreeCoin", &PopupShop::btnFreeCoin)
        .Field("iconFishText", &PopupShop::iconFishText)
        .Method("Back", &PopupShop::Back)
        .Method("BuyFreeCoin", &PopupShop::BuyFreeCoin);
}

void PopupShop::Initialize(Platform::Action<> actionBack) {
    Data::DataHander::isKingdom = false;
    _actionBack = std::move(actionBack);
    Meta::Wire(btnClose, this, &PopupShop::Back);
    Meta::Wire(btnFreeCoin, this, &PopupShop::BuyFreeCoin);
}

void PopupShop::Back() {
    if (_actionBack) _actionBack();
}

void PopupShop::BuyFreeCoin() {
    Platform::Ref<PopupShop> self(this);
    Controller::RewardedVideo::Request([self] {
        if (PopupShop* p = self.Get()) p->AddScore(kVideoCoins, p->btnFreeCoin.Get() ? &p->btnFreeCoin->GetTransform() : nullptr);
    });
}

void PopupShop::AddScore(int score, Platform::Transform* tran) { FishCoinManager::AddScore(score, tran, iconFishText.Get()); }

void PopupShop::InstantiateFishCoin(Platform::Transform* tran) {
    if (FishCoinManager* manager = FishCoinManager::FindInstance()) manager->CreateFishCoin(tran, iconFishText.Get());
}

}  // namespace Quellbrook::UI
