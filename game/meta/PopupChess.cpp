#include "game/meta/PopupChess.h"

#include "game/flow/DataHander.h"
#include "game/meta/ButtonWiring.h"
#include "game/meta/ChestItem.h"
#include "game/meta/FishCoinManager.h"
#include "game/meta/KeyCount.h"
#include "game/meta/PopupGift.h"
#include "game/meta/SkinGift.h"
#include "game/meta/SkinResources.h"
#include "game/screens/GamePopup.h"
#include "game/services/AudioManager.h"
#include "game/services/RewardedVideo.h"
#include "kits/common/Util.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

PLATFORM_REGISTER_TYPE(PopupChess, "PopupChess")

using Quellbrook::Data::DataHander;

void PopupChess::Describe(Platform::TypeBuilder<PopupChess>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnBack", &PopupChess::btnBack)
        .Field("btnGet", &PopupChess::btnGet)
        .Field("skeFish", &PopupChess::skeFish)
        .Field("iconFishText", &PopupChess::iconFishText)
        .Field("keyActive", &PopupChess::keyActive)
        .Field("keyNotActive", &PopupChess::keyNotActive)
        .Field("listKey", &PopupChess::listKey)
        .Field("listGiftCoin", &PopupChess::listGiftCoin)
        .Field("maxKeyIndex", &PopupChess::maxKeyIndex);
}

void PopupChess::OpenWhenDue() {
    if (!DataHander::isOpenChest) return;
    DataHander::isOpenChest = false;
    Platform::Tweens::Delay(kDueDelaySeconds, [] {
        if (auto* factory = Quellbrook::UI::GamePopup::FindInstance()) factory->ShowPopupChess();
    });
}

void PopupChess::Initialize() {
    Quellbrook::Meta::Wire(btnBack, this, &PopupChess::ButtonBackPressed);
    Quellbrook::Meta::Wire(btnGet, this, &PopupChess::ButtonGetPressed);
    Quellbrook::Meta::Show(btnGet, false);
    // A room short of amounts or key icons still opens: chests past the amounts pay nothing,
    // keys past the icons are not drawn.
    const std::string where = "PopupChess template '" + GetSceneObject().Name() + "': ";
    if (listGiftCoin.size() < static_cast<size_t>(kCoinChests))
        Platform::Log::Error(where + "listGiftCoin has " + std::to_string(listGiftCoin.size()) + " amounts, needs " +
                             std::to_string(kCoinChests));
    if (listKey.size() < static_cast<size_t>(std::max(0, maxKeyIndex)))
        Platform::Log::Error(where + "listKey has " + std::to_string(listKey.size()) + " key icons, needs maxKeyIndex (" +
                             std::to_string(maxKeyIndex) + ")");
    clickValue = 0;
    updateKeyIndex = maxKeyIndex;
    Velmo::Common::Util::Shuffle(listGiftCoin);
    if (auto* audio = Quellbrook::Controller::AudioManager::FindInstance()) audio->PlayAudioShowChestRoom();
    // The stored full set has done its work: the room is open.
    Quellbrook::Meta::KeyCount::RoomOpened();
    skinGift = GetSkin();
    SetSkin(skinGift.skinName);
}

SkinData PopupChess::GetSkin() {
    SkinResources* catalogue = SkinResources::Instance();
    if (catalogue == nullptr) return {};
    SkinData* drawn = Quellbrook::Meta::DrawGiftCandidate(*catalogue);
    if (drawn == nullptr) drawn = Quellbrook::Meta::DrawAnySkin(*catalogue);
    skinGift = drawn ? *drawn : SkinData{};
    return skinGift;
}

void PopupChess::SetSkin(const std::string& skin) { Quellbrook::UI::WearSkin(skeFish.Get(), skin); }

void PopupChess::UpdateKey() {
    for (int i = 0; i < maxKeyIndex && i < static_cast<int>(listKey.size()); ++i)
        if (Platform::Image* key = listKey[static_cast<size_t>(i)].Get())
            key->SetSprite(i < currentKeyIndex ? keyActive.Get() : keyNotActive.Get());
}

void PopupChess::OnUpdate() {
    if (currentKeyIndex != updateKeyIndex) {
        currentKeyIndex = updateKeyIndex;
        UpdateKey();
    }
    Platform::EventSystem* events = Platform::EventSystem::Current();
    Platform::SceneObject* selected = events ? events->CurrentSelected() : nullptr;
    if (selected != btnSelect.Get()) {
        btnSelect = Platform::Ref<Platform::SceneObject>(selected);
        if (selected != nullptr && selected->CompareTag(kChestTag)) SelectChest(*selected);
    }
    if (currentKeyIndex < 1 && clickValue <= kCoinChests && !isClickVideo) {
        isClickVideo = true;
        Quellbrook::Meta::Show(btnGet, true);
    }
    if (clickValue == kCoinChests + 1 && !isGift) {
        isGift = true;
        const SkinData prize = skinGift;
        Quellbrook::Meta::GrantSkin(prize);
        ButtonBackPressed();
        if (auto* factory = Quellbrook::UI::GamePopup::FindInstance()) factory->ShowNewSkin(prize);
    }
}

void PopupChess::SelectChest(Platform::SceneObject& object) {
    ChestItem* chest = object.GetComponent<ChestItem>();
    if (chest == nullptr || currentKeyIndex < 1 || chest->IsOpen()) return;
    chest->SetIsOpen(true);
    const int n = clickValue;
    clickValue = n + 1;
    updateKeyIndex -= 1;
    const bool pays = n + 1 <= kCoinChests && n < static_cast<int>(listGiftCoin.size());
    if (pays) chest->money = listGiftCoin[static_cast<size_t>(n)];
    const int amount = chest->money;
    Platform::Ref<PopupChess> self(this);
    Platform::Ref<Platform::Transform> from(&chest->GetTransform());
    chest->OpenChest([self, from, pays, amount] {
        PopupChess* room = self.Get();
        if (pays && room != nullptr) room->AddScore(amount, from.Get());
    });
}

void PopupChess::ButtonBackPressed() {
    if (auto* factory = Quellbrook::UI::GamePopup::FindInstance()) factory->Hide();
}

void PopupChess::ButtonGetPressed() {
    Platform::Ref<PopupChess> self(this);
    Quellbrook::Controller::RewardedVideo::Request([self] {
        PopupChess* room = self.Get();
        if (room == nullptr) return;
        room->isClickVideo = false;
        room->updateKeyIndex = room->maxKeyIndex;
        Quellbrook::Meta::Show(room->btnGet, false);
    });
}

void PopupChess::AddScore(int score, Platform::Transform* tran) {
    FishCoinManager::AddScore(score, tran, iconFishText.Get());
}

void PopupChess::InstantiateFishCoin(Platform::Transform* tran) {
    if (FishCoinManager* coins = FishCoinManager::FindInstance()) coins->CreateFishCoin(tran, iconFishText.Get());
}
