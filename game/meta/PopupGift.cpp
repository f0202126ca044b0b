/*
 * Offers one skin in exchange for a rewarded video and previews it on the player's skeleton.
 * Initialize keeps the skin and wires the buttons; a completed video reaches ShowGift, which
 * grants the skin, closes the offer if it is still open and then presents the new skin.
 */
#include "game/meta/PopupGift.h"

#include "game/meta/ButtonWiring.h"
#include "game/meta/PopupChess.h"
#include "game/meta/SkinGift.h"
#include "game/screens/GamePopup.h"
#include "game/services/AudioManager.h"
#include "game/services/RewardedVideo.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tweens.h"

PLATFORM_REGISTER_TYPE(Quellbrook::UI::PopupGift, "Quellbrook.UI.PopupGift")

namespace Quellbrook::UI {

using Controller::AudioManager;

// An empty name leaves the fish in the skin it already wears.
void WearSkin(Platform::SkeletonAnimation* fish, const std::string& skinName) {
    if (fish == nullptr || skinName.empty()) return;
    fish->Skeleton().SetSkin(skinName);
    // Slots keep the old skin's attachments until reset; applying the animation state afterwards
    // puts the current pose back over the set-up pose.
    fish->Skeleton().SetSlotsToSetupPose();
    fish->State().Apply(fish->Skeleton());
}

void PresentSkin(const Platform::Ref<Platform::SkeletonAnimation>& fish, const SkinData& skin) {
    WearSkin(fish.Get(), skin.skinName);
    if (auto* audio = AudioManager::FindInstance()) audio->PlayAudioGift();
    // Captures nothing and looks the audio manager up again, so the delayed cheer does not depend
    // on the popup still existing.
    Platform::Tweens::Delay(PopupGift::kCheerDelaySeconds, [] {
        if (auto* audio = AudioManager::FindInstance()) audio->PlayAudioPlayerYahoo();
    });
}

void PopupGift::Describe(Platform::TypeBuilder<PopupGift>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("skePlayer", &PopupGift::skePlayer)
        .Field("btnNoThank", &PopupGift::btnNoThank)
        .Field("btnGetIt", &PopupGift::btnGetIt)
        .Field("btnContinue", &PopupGift::btnContinue);
}

void PopupGift::Initialize(const SkinData& skin) {
    skinGift = skin;
    Meta::Show(btnNoThank, true);
    Meta::Show(btnGetIt, true);
    Meta::Show(btnContinue, false);
    Meta::Wire(btnNoThank, this, &PopupGift::Back);
    Meta::Wire(btnContinue, this, &PopupGift::Back);
    Meta::Wire(btnGetIt, this, &PopupGift::GetItPressed);
    PresentSkin(skePlayer, skinGift);
}

void PopupGift::CloseGift() {
    GamePopup::Instance().Hide();
    ::PopupChess::OpenWhenDue();
}

void PopupGift::GetItPressed() {
    Platform::Ref<PopupGift> self(this);
    Controller::RewardedVideo::Request([self] {
        PopupGift* p = self.Get();
        // granted_ lets one grant through, even if two presses have each requested a video.
        if (p == nullptr || p->granted_) return;
        p->granted_ = true;
        p->ShowGift(p->skinGift);
    });
}

void PopupGift::ShowGift(const SkinData& skin) {
    // Copied because skin refers to this popup's own skinGift, and the popup may not outlive
    // CloseGift.
    const SkinData granted = skin;
    Meta::GrantSkin(granted);
    // No-thanks pressed in the half second after the video: the skin was earned all the
    // same, but the gift is closed and the top popup is now another's (the due room).
    const Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler> gift(this);
    if (GamePopup::Instance().Popup().HasPoup(gift)) CloseGift();
    // Comes after CloseGift, whose Hide would otherwise act on the new skin's popup.
    GamePopup::Instance().ShowNewSkin(granted);
}

void PopupGift::UpdateDisplay(const SkinData& skin) { WearSkin(skePlayer.Get(), skin.skinName); }

}  // namespace Quellbrook::UI
