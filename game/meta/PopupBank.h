#pragma once
// The piggy bank: the coins waiting in the kingdom's bank (up to its capacity) and the time
// until it is full, paid out plain or multiplied by a rewarded video, and the capacity
// upgrade. An upgrade is paid when the bank's animation raises "OnBullet", after the effect;
// from the press until that payment the upgrade takes no other press, whatever refreshes
// come between, so one price buys one level.
#include <string>

#include "kits/uniui/UniButton.h"
#include "kits/uniui/UniPopupBase.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"
#include "platform/tween/Tween.h"

namespace Platform {
class Label;
class LocalizedTerm;
class SceneObject;
class SkeletonAnimation;
class Sprite;
class TrackEntry;
class Transform;
struct SkeletonEvent;
}  // namespace Platform

class PopupBank : public Kestrelvane::UniUI::UniPopupBase {
public:
    // Authored.
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnBack;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnClaim;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnWathVideo;
    Platform::Ref<Kestrelvane::UniUI::UniButton> btnUpgradeBank;
    /// "coins/capacity".
    Platform::Ref<Platform::Label> txtCoinCurrent;
    /// Time until full, hh:mm:ss.
    Platform::Ref<Platform::Label> txtTimeCurrent;
    /// Upgrade price, or "Max" at the top level.
    Platform::Ref<Platform::Label> txtPriceUpdateBank;
    /// Terms with the parameter "VALUE": the claim and the video claim.
    Platform::Ref<Platform::LocalizedTerm> txtCoinClaim;
    Platform::Ref<Platform::LocalizedTerm> txtCoinWatchVideo;
    /// The coin counter's icon (where bursts land) and the bank's icon (where they start).
    Platform::Ref<Platform::Transform> iconFishText;
    Platform::Ref<Platform::Transform> fishBankIcon;
    /// The upgrade button's sprites.
    Platform::Ref<Platform::Sprite> upgradeEnable;
    Platform::Ref<Platform::Sprite> upgradeDisable;
    /// The arrow on the upgrade button.
    Platform::Ref<Platform::Transform> iconUp;
    /// The bank, its upgrade animation and the upgrade's particle effect.
    Platform::Ref<Platform::SkeletonAnimation> skeBank;
    std::string animationBank = "upgrade";
    Platform::Ref<Platform::SceneObject> effectUpdateBank;
    /// Video multiplier of the bank.
    int watchValue = 2;

    // Run-time.
    float coinOff = 0;
    float coinBankCurrent = 0;
    float timeRemain = 0;
    float totalTime = 0;
    int coinBankCurrentMax = 0;
    int priceUpdateBank = 0;
    Platform::Vector3 transformOldIconUp{0, 0, 0};
    Platform::Tween myTween;

    static constexpr float kArrowRise = 15.0f;
    static constexpr float kArrowSeconds = 1.0f;

    // Called by the factory after it has shown the popup.
    void Initialize(float coinInBank, float coinOff, float totalTime);
    void UpdateDisplay();
    static std::string ConverseSecondToTimeH(int time);
    void IconCoinUp();
    void IconCoinIdle();
    void HandleAnimationStateEvent(Platform::TrackEntry& trackEntry, const Platform::SkeletonEvent& e);
    void UpdateTimeRemain();

    void Back();
    void ButtonClaimPressed();
    void ButtonWatchVideoPressed();
    void ButtonUpgrdeBakPressed();
    void AddScore(int score, Platform::Transform* tran);

    // An upgrade was pressed and is not paid yet.
    bool IsUpgradePending() const { return upgradePending_; }

    void OnCreate() override;
    void OnUpdate() override;
    // A bank closed or gone before its animation raised "OnBullet" still pays its upgrade.
    void OnDisable() override;

    static void Describe(Platform::TypeBuilder<PopupBank>& t);

private:
    void SetUpgradeButton(bool enabled);
    // Shows the effect (with `showEffect`) and pays the pending upgrade once the effect has run.
    void StartPayment(bool showEffect = true);
    void Claim(int multiplier);

    bool upgradePending_ = false;
    bool paymentStarted_ = false;
    int pendingPrice_ = 0;
};
