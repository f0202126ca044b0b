#pragma once
// The bonus for a completed kingdom: the claim pays twice the bonus, a watched video twice
// the doubled bonus.
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class Label;
class Transform;
}  // namespace Platform

class PopupCompleteKingdom : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnClaim;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnWatchVideo;
    Platform::Ref<Platform::Label> txtCoin;
    Platform::Ref<Platform::Label> txtCoinWatch;
    Platform::Ref<Platform::Transform> iconFishText;

    // Run-time.
    int coinBonus = 0;
    int coinWatchBonus = 0;

    void Initialize(int coin);
    void ButtonClaimPressed();
    void ButtonWatchVideoPressed();
    void AddScore(int score, Platform::Transform* tran);

    static void Describe(Platform::TypeBuilder<PopupCompleteKingdom>& t);

private:
    void Reward(int score, const Platform::Ref<Kestrelvane::UniUI::UniButton>& from);
};
