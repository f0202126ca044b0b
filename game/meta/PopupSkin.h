#pragma once
// The skins popup: one row per catalogue skin (built on the first show and kept), a preview
// fish that follows the tapped skin, and a rewarded video for coins. Back returns the preview
// to the selected skin and runs the caller's back action.
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeRegistry.h"

class SkinResources;

namespace Platform {
class SceneObject;
class Transform;
}  // namespace Platform

namespace Quellbrook::UI {

class PopupSkin : public Kestrelvane::UniUI::UniPopupBase {
public:
    static constexpr int kVideoCoins = 500;
    static constexpr int kGiftCoins = 100;
    static constexpr float kGiftDelaySeconds = 0.5f;
    static constexpr const char* kGiftTitle = "You've reveived coins to buy Fish";

    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBack;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnWatchVideo;
    /// Where the rows go.
    Platform::Ref<Platform::SceneObject> content;
    /// The row template (a SkinItem).
    Platform::Ref<Platform::SceneObject> skinItem;
    Platform::Ref<Platform::Transform> iconFishText;

    // Run-time.
    /// The catalogue, once the rows exist.
    Platform::Ref<SkinResources> skinData;
    Platform::Action<> _actionBack;
    bool isShow = false;

    void Initialize(Platform::Action<> actionBack);
    void ShowItem();
    void Back();
    void WatchVideoPressed();
    void ShowAds();
    void AddScore(int score, Platform::Transform* tran);
    void InstantiateFishCoin(Platform::Transform* tran);

    static void Describe(Platform::TypeBuilder<PopupSkin>& t);
};

}  // namespace Quellbrook::UI
