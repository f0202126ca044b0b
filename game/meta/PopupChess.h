#pragma once
// The chest room: nine chests, opened with keys, three a set. The first set comes with the
// room, each further set costs a watched video. Each of the first eight chests opened pays
// twice its amount (the i-th opened gets the i-th amount of the shuffled list) 1.25 s after
// its opening ends; the ninth grants the prize skin at once, closes the room and shows it
// on the new-skin popup.
//
// A chest opens when the player selects it: the room watches the UI selection every frame,
// so a chest tapped with no key left stays the remembered selection until something else
// is selected (a press on empty space clears it).
#include <vector>

#include "game/meta/SkinData.h"
#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {
class Image;
class SceneObject;
class SkeletonAnimation;
class Sprite;
class Transform;
}  // namespace Platform

class PopupChess : public Kestrelvane::UniUI::UniPopupBase {
public:
    using UniButton = Kestrelvane::UniUI::UniButton;
    static constexpr const char* kChestTag = "ButtonChest";
    static constexpr int kCoinChests = 8;
    static constexpr float kDueDelaySeconds = 0.25f;

    // Authored.
    Platform::Ref<UniButton> btnBack;
    /// The extra-keys video control.
    Platform::Ref<UniButton> btnGet;
    /// Shows the prize skin.
    Platform::Ref<Platform::SkeletonAnimation> skeFish;
    /// Where coin bursts land.
    Platform::Ref<Platform::Transform> iconFishText;
    Platform::Ref<Platform::Sprite> keyActive;
    Platform::Ref<Platform::Sprite> keyNotActive;
    /// The key icons; at least `maxKeyIndex`.
    std::vector<Platform::Ref<Platform::Image>> listKey;
    /// The coin amounts; at least eight.
    std::vector<int> listGiftCoin;
    /// Keys per set; default 3.
    int maxKeyIndex = 3;

    // Run-time.
    int clickValue = 0;
    int currentKeyIndex = 0;
    int updateKeyIndex = 0;
    Platform::Ref<Platform::SceneObject> btnSelect;
    bool isClickVideo = false;
    bool isGift = false;
    SkinData skinGift;

    void Initialize();
    SkinData GetSkin();
    void SetSkin(const std::string& skin);
    void UpdateKey();
    void ButtonBackPressed();
    void ButtonGetPressed();
    void AddScore(int score, Platform::Transform* tran);
    void InstantiateFishCoin(Platform::Transform* tran);

    // Opens the room 0.25 s from now when one is due, clearing the due flag; what the win
    // popup and the gift popup do.
    static void OpenWhenDue();

    void OnUpdate() override;
    static void Describe(Platform::TypeBuilder<PopupChess>& t);

private:
    void SelectChest(Platform::SceneObject& chest);
};
