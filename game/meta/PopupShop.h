#pragma once
// The shop: one offer, a rewarded video for free coins.
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class Transform;
}

namespace Quellbrook::UI {

class PopupShop : public Kestrelvane::UniUI::UniPopupBase {
public:
    static constexpr int kVideoCoins = 500;

    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnClose;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnFreeCoin;
    Platform::Ref<Platform::Transform> iconFishText;

    // Run-time.
    Platform::Action<> _actionBack;

    void Initialize(Platform::Action<> actionBack);
    void Back();
    void BuyFreeCoin();
    void AddScore(int score, Platform::Transform* tran);
    void InstantiateFishCoin(Platform::Transform* tran);

    static void Describe(Platform::TypeBuilder<PopupShop>& t);
};

}  // namespace Quellbrook::UI
