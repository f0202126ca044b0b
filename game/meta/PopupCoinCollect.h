#pragma once
// The bonus for a large pick-up in the kingdom: Ok closes (the pick-ups were credited
// already); a watched video pays the total × the tunables' video multiplier, doubled.
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class Label;
class Transform;
}  // namespace Platform

class PopupCoinCollect : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnOk;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnWatchVideo;
    Platform::Ref<Platform::Label> txtCoin;
    Platform::Ref<Platform::Label> txtCoinWatch;
    Platform::Ref<Platform::Transform> iconFishText;

    // Run-time: the video reward's base.
    int coinWatch = 0;

    void Initialize(int coin);
    void ButtonOkPressed();
    void ButtonWatchVideoPressed();
    void AddScore(int score, Platform::Transform* tran);

    static void Describe(Platform::TypeBuilder<PopupCoinCollect>& t);

private:
    void Hide();
};
