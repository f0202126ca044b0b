#include "game/meta/PopupSkin.h"

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/meta/ButtonWiring.h"
#include "game/meta/FishCoinManager.h"
#include "game/meta/SkinItem.h"
#include "game/meta/SkinResources.h"
#include "game/screens/GamePopup.h"
#include "game/services/AdmobManager.h"
#include "game/services/AudioManager.h"
#include "game/services/RewardedVideo.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Timers.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupSkin, "Quellbrook.UI.PopupSkin")

namespace Quellbrook::UI {

using Data::DataHander;

void PopupSkin::Describe(Platform::TypeBuilder<PopupSkin>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnBack", &PopupSkin::btnBack)
        .Field("btnWatchVideo", &PopupSkin::btnWatchVideo)
        .Field("content", &PopupSkin::content)
        .Field("skinItem", &PopupSkin::skinItem)
        .Field("iconFishText", &PopupSkin::iconFishText)
        .Method("Back", &PopupSkin::Back)
        .Method("WatchVideoPressed", &PopupSkin::WatchVideoPressed)
        .Method("ShowAds", &PopupSkin::ShowAds);
}

void PopupSkin::Initialize(Platform::Action<> actionBack) {
    DataHander::isKingdom = false;
    _actionBack = std::move(actionBack);
    if (!isShow) ShowItem();
    Meta::Wire(btnBack, this, &PopupSkin::Back);
    Meta::Wire(btnWatchVideo, this, &PopupSkin::WatchVideoPressed);
}

void PopupSkin::ShowItem() {
    SkinResources* catalogue = SkinResources::Instance();
    const Platform::SceneObject* row = skinItem.Get();
    Platform::SceneObject* parent = content.Get();
    // Without the catalogue or the layout no row can be built: tried again on the next show.
    if (catalogue == nullptr || row == nullptr || parent == nullptr) {
        if (catalogue != nullptr) Platform::Log::Error("PopupSkin on '" + GetSceneObject().Name() + "': no row template or content");
        return;
    }
    isShow = true;
    skinData = catalogue;
    for (SkinData& entry : catalogue->GetAllSkin()) {
        Platform::SceneObject* made = Platform::Instantiate(*row, &parent->GetTransform());
        made->SetActive(true);
        if (auto* item = made->GetComponent<Controller::SkinItem>()) item->Initialize(entry);
    }
}

void PopupSkin::Back() {
    DataHander::idSelect = Data::Data::currentPlayerID;
    if (_actionBack) _actionBack();
}

void PopupSkin::WatchVideoPressed() {
    Platform::Ref<PopupSkin> self(this);
    Controller::RewardedVideo::Request([self] {
        if (PopupSkin* p = self.Get()) p->AddScore(kVideoCoins, p->btnWatchVideo.Get() ? &p->btnWatchVideo->GetTransform() : nullptr);
    });
}

void PopupSkin::ShowAds() {
    if (!Common::Config::IsAdmob()) return;
    Controller::AdmobManager* ads = Controller::AdmobManager::FindInstance();
    if (ads == nullptr || !ads->IsLoadedReward()) return;
    ads->ShowRewardedIntertitialAD([](bool earned) {
        if (!earned) return;
        Platform::Timers::After(kGiftDelaySeconds, [] {
            if (auto* audio = Controller::AudioManager::FindInstance()) audio->PlayAudioGift();
            if (GamePopup* factory = GamePopup::FindInstance()) factory->ShowGiftCoin(kGiftCoins, kGiftTitle);
        });
    });
}

void PopupSkin::AddScore(int score, Platform::Transform* tran) { FishCoinManager::AddScore(score, tran, iconFishText.Get()); }

void PopupSkin::InstantiateFishCoin(Platform::Transform* tran) {
    if (FishCoinManager* manager = FishCoinManager::FindInstance()) manager->CreateFishCoin(tran, iconFishText.Get());
}

}  // namespace Quellbrook::UI
