#pragma once
// A coin gift with a title: the claim pays twice the gift. The title is shown through the
// language tables when it is one of their terms, else as given.
#include <string>

#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class Label;
class Transform;
}  // namespace Platform

class PopupGiftCoin : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnClaim;
    Platform::Ref<Platform::Label> txtCoin;
    Platform::Ref<Platform::Label> txtTitle;
    Platform::Ref<Platform::Transform> iconFishText;

    // Run-time.
    int gitCoin = 0;

    void Initialize(int coin, const std::string& title);
    void ButtonClaimPressed();
    void AddScore(int score, Platform::Transform* tran);

    static void Describe(Platform::TypeBuilder<PopupGiftCoin>& t);
};
