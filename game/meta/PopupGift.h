#pragma once
// The skin gift a nearly full flask offers: no-thanks closes it, a watched video grants the
// skin (owned, selected, stored) and shows it on the new-skin popup; either way a due chest
// room follows 0.25 s after the close.
#include <vector>

#include "game/meta/SkinData.h"
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class SkeletonAnimation;
}

namespace Quellbrook::UI {

class PopupGift : public Kestrelvane::UniUI::UniPopupBase {
public:
    using UniButton = Kestrelvane::UniUI::UniButton;
    static constexpr float kCheerDelaySeconds = 1.25f;

    // Authored.
    Platform::Ref<Platform::SkeletonAnimation> skePlayer;
    Platform::Ref<UniButton> btnNoThank;
    Platform::Ref<UniButton> btnGetIt;
    Platform::Ref<UniButton> btnContinue;

    // Run-time. `skins`, `skinsNotHas` and `skinIndex` are kept for the layout; nothing
    // reads them.
    std::vector<SkinData> skins;
    std::vector<SkinData> skinsNotHas;
    SkinData skinGift;
    int skinIndex = 0;

    void Initialize(const SkinData& skinGift);
    void Back() { CloseGift(); }
    void CloseGift();
    void GetItPressed();
    void ShowGift(const SkinData& skin);
    void UpdateDisplay(const SkinData& skinGift);

    static void Describe(Platform::TypeBuilder<PopupGift>& t);

private:
    // A video's grant has come: a second video's grant does nothing.
    bool granted_ = false;
};

// Shows a skin on a popup's fish and plays the gift sound, the cheer 1.25 s later.
void PresentSkin(const Platform::Ref<Platform::SkeletonAnimation>& fish, const SkinData& skin);
// Shows a skin by name on a skeletal graphic, back in its setup pose.
void WearSkin(Platform::SkeletonAnimation* fish, const std::string& skinName);

}  // namespace Quellbrook::UI
