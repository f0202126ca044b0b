/*
 * Shows one catalogue skin as a list row and carries out the player's choices on it. The row keeps
 * the skin's id instead of a pointer, so its methods fetch the entry afresh through ThisSkin and
 * stop when there is none. OnUpdate redraws the row from shared data. Buying with coins and
 * finishing a video both end in SaveData, which grants and selects the skin, while Click selects
 * without granting.
 */
#include "game/meta/SkinItem.h"

#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"
#include "game/meta/ButtonWiring.h"
#include "game/meta/SkinResources.h"
#include "game/screens/GamePopup.h"
#include "game/services/RewardedVideo.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

PLATFORM_REGISTER_TYPE(Quellbrook::Controller::SkinItem, "Quellbrook.Controller.SkinItem")

namespace Quellbrook::Controller {

using Data::DataController;
using Data::DataHander;
using Kestrelvane::UniUI::UniButton;

namespace {
void SetLabel(const Platform::Ref<UniButton>& button, const std::string& text) {
    if (UniButton* b = button.Get())
        if (auto* label = b->GetSceneObject().GetComponentInChildren<Platform::Label>(true)) label->SetText(text);
}
}  // namespace

void SkinItem::Describe(Platform::TypeBuilder<SkinItem>& t) {
    t.Field("bg", &SkinItem::bg)
        .Field("skeFish", &SkinItem::skeFish)
        .Field("groupButton", &SkinItem::groupButton)
        .Field("btnBuyScore", &SkinItem::btnBuyScore)
        .Field("btnDaily", &SkinItem::btnDaily)
        .Field("btnWathVideo", &SkinItem::btnWathVideo)
        .Field("btnLock", &SkinItem::btnLock)
        .Field("imgSelect", &SkinItem::imgSelect)
        .Field("imgNotSelect", &SkinItem::imgNotSelect)
        .Method("BuyScoreFish", &SkinItem::BuyScoreFish)
        .Method("BuyDaily", &SkinItem::BuyDaily)
        .Method("BuyWatchVideo", &SkinItem::BuyWatchVideo)
        .Method("Click", &SkinItem::Click);
}

SkinData* SkinItem::ThisSkin() const {
    SkinResources* catalogue = catalogue_.Get();
    return catalogue ? catalogue->GetSkinByID(id_) : nullptr;
}

void SkinItem::Initialize(SkinData& skin) {
    catalogue_ = SkinResources::Instance();
    id_ = skin.id;
    SetSkin(skin.skinName);
}

void SkinItem::SetSkin(const std::string& skin) {
    Platform::SkeletonAnimation* ske = skeFish.Get();
    if (ske == nullptr) return;
    // Slots keep their old attachments after a skin change, so they are reset to the setup pose.
    // Applying the animation state afterwards puts the current pose back on top of that reset.
    ske->Skeleton().SetSkin(skin);
    ske->Skeleton().SetSlotsToSetupPose();
    ske->State().Apply(ske->Skeleton());
}

void SkinItem::OnUpdate() {
    const SkinData* skin = ThisSkin();
    if (skin == nullptr) return;
    // The lock goes away as soon as the coins equal the price: at a price of 500 it shows with 499
    // coins and not with 500.
    Meta::Show(btnLock, Data::Data::currentCoin < skin->coin);
    // BuyScoreFish subtracts this copy, so the amount charged is the price the row last displayed.
    coin = skin->coin;
    if (Platform::SceneObject* group = groupButton.Get()) group->SetActive(!skin->isHas);
    SetLabel(btnLock, std::to_string(coin));
    SetLabel(btnBuyScore, std::to_string(coin));
    Meta::Show(btnBuyScore, skin->isBuyCoin);
    Meta::Show(btnDaily, skin->isDailyReward);
    Meta::Show(btnWathVideo, skin->isWatchVideo);
    if (Platform::SceneObject* back = bg.Get())
        if (auto* image = back->GetComponent<Platform::Image>())
            image->SetSprite(skin->id == Data::Data::currentPlayerID ? imgSelect.Get() : imgNotSelect.Get());
}

void SkinItem::BuyScoreFish() {
    // SaveData would grant nothing without an entry, so the coins must not be taken either.
    if (ThisSkin() == nullptr) return;
    Data::Data::currentCoin -= coin;
    SaveData();
}

// The common end of a purchase and a watched video. It stores the coin balance, which BuyScoreFish
// has changed in memory only, then ownership, then the selection.
void SkinItem::SaveData() {
    SkinData* skin = ThisSkin();
    if (skin == nullptr) return;
    if (UI::GamePopup* factory = UI::GamePopup::FindInstance()) factory->ShowNewSkin(*skin);
    DataController::SaveCurrentCoin();
    // catalogue_ needs no test here, since ThisSkin returns an entry only when it resolves.
    catalogue_->SetIsHasSkin(skin->id);
    Data::Data::currentPlayerID = skin->id;
    DataHander::idSelect = skin->id;
    DataController::SaveCurrentPlayerID();
    Meta::Show(btnBuyScore, false);
    // Shows the selection straight away; the next OnUpdate reaches the same sprite from
    // currentPlayerID.
    if (Platform::SceneObject* back = bg.Get())
        if (auto* image = back->GetComponent<Platform::Image>()) image->SetSprite(imgSelect.Get());
}

void SkinItem::BuyDaily() {
    if (UI::GamePopup* factory = UI::GamePopup::FindInstance())
        factory->ShowPopupDailyReward(Platform::Action<>([] { UI::GamePopup::Instance().Hide(); }));
}

void SkinItem::BuyWatchVideo() {
    // The callback may come after the row is gone, so it holds a Ref; without the row nothing is
    // saved.
    Platform::Ref<SkinItem> self(this);
    RewardedVideo::Request([self] {
        if (SkinItem* row = self.Get()) row->SaveData();
    });
}

void SkinItem::Click() {
    const SkinData* skin = ThisSkin();
    if (skin == nullptr) return;
    // A skin that is not owned still becomes idSelect, but currentPlayerID changes, and is stored,
    // for an owned skin only.
    DataHander::idSelect = skin->id;
    if (skin->isHas) {
        Data::Data::currentPlayerID = skin->id;
        DataController::SaveCurrentPlayerID();
    }
}

}  // namespace Quellbrook::Controller
