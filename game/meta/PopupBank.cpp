/*
 * Shows the bank's contents, capacity and time to full, and lets the player claim the coins,
 * multiply them with a video, or upgrade the bank. Initialize stores the figures and everything
 * visible is then derived in UpdateDisplay, which each later change calls again. An upgrade runs
 * in two stages: the press raises and saves the level, and the price is taken later, after an
 * animation event and the effect. upgradePending_ spans the whole of that and paymentStarted_ its
 * second stage. Other screens are told through DataHander's flags.
 */
#include "game/meta/PopupBank.h"

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/meta/ButtonWiring.h"
#include "game/meta/FishCoinManager.h"
#include "game/screens/GamePopup.h"
#include "game/services/AudioManager.h"
#include "game/services/RewardedVideo.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/CompositeFormat.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

PLATFORM_REGISTER_TYPE(PopupBank, "PopupBank")

using Quellbrook::Common::Config;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Meta::Wire;
namespace Tweens = Platform::Tweens;

namespace {
// The skeleton event that starts an upgrade's payment; events with other names are ignored.
const char* const kBullet = "OnBullet";

std::string Decimal(long long v) { return std::to_string(v); }

// Zero-padded to two digits (more when the value needs them).
std::string Two(long long v) { return v < 10 ? "0" + Decimal(v) : Decimal(v); }

// How long the effect's particles run: the longest system on it or under it.
float EffectSeconds(Platform::SceneObject* effect) {
    // No effect means no wait: the price is then taken after a delay of 0.
    if (effect == nullptr) return 0.0f;
    float longest = 0.0f;
    for (Platform::ParticleSystem* p : effect->GetComponentsInChildren<Platform::ParticleSystem>(true))
        longest = p->duration > longest ? p->duration : longest;
    return longest;
}
}  // namespace

void PopupBank::Describe(Platform::TypeBuilder<PopupBank>& t) {
    t.Include<Kestrelvane::UniUI::UniPopupBase>()
        .Field("btnBack", &PopupBank::btnBack)
        .Field("btnClaim", &PopupBank::btnClaim)
        .Field("btnWathVideo", &PopupBank::btnWathVideo)
        .Field("btnUpgradeBank", &PopupBank::btnUpgradeBank)
        .Field("txtCoinCurrent", &PopupBank::txtCoinCurrent)
        .Field("txtTimeCurrent", &PopupBank::txtTimeCurrent)
        .Field("txtPriceUpdateBank", &PopupBank::txtPriceUpdateBank)
        .Field("txtCoinClaim", &PopupBank::txtCoinClaim)
        .Field("txtCoinWatchVideo", &PopupBank::txtCoinWatchVideo)
        .Field("iconFishText", &PopupBank::iconFishText)
        .Field("fishBankIcon", &PopupBank::fishBankIcon)
        .Field("upgradeEnable", &PopupBank::upgradeEnable)
        .Field("upgradeDisable", &PopupBank::upgradeDisable)
        .Field("iconUp", &PopupBank::iconUp)
        .Field("skeBank", &PopupBank::skeBank)
        .Field("animationBank", &PopupBank::animationBank)
        .Field("effectUpdateBank", &PopupBank::effectUpdateBank)
        .Field("watchValue", &PopupBank::watchValue)
        .Method("Back", &PopupBank::Back)
        .Method("ButtonClaimPressed", &PopupBank::ButtonClaimPressed)
        .Method("ButtonWatchVideoPressed", &PopupBank::ButtonWatchVideoPressed)
        .Method("ButtonUpgrdeBakPressed", &PopupBank::ButtonUpgrdeBakPressed)
        .Method("UpdateTimeRemain", &PopupBank::UpdateTimeRemain);
}

void PopupBank::OnCreate() {
    UniPopupBase::OnCreate();
    if (Platform::Transform* arrow = iconUp.Get()) {
        // Its layout rectangle places it: settle that first.
        if (auto* r = arrow->GetSceneObject().GetComponent<Platform::RectTransform>()) r->SyncHierarchy();
        // The resting place from which IconCoinUp measures the arrow's rise.
        transformOldIconUp = arrow->LocalPosition();
    }
}

void PopupBank::Initialize(float coinInBank, float coinOffValue, float totalTimeValue) {
    // The three figures must be stored before UpdateDisplay, which clamps them and works out the
    // countdown from them.
    coinBankCurrent = coinInBank;
    coinOff = coinOffValue;
    totalTime = totalTimeValue;
    DataHander::isKingdom = false;
    Wire(btnBack, this, &PopupBank::Back);
    Wire(btnClaim, this, &PopupBank::ButtonClaimPressed);
    Wire(btnWathVideo, this, &PopupBank::ButtonWatchVideoPressed);
    Wire(btnUpgradeBank, this, &PopupBank::ButtonUpgrdeBakPressed);
    UpdateDisplay();
}

void PopupBank::SetUpgradeButton(bool enabled) {
    Kestrelvane::UniUI::UniButton* button = btnUpgradeBank.Get();
    if (button == nullptr) return;
    // Both the press and the picture change here, so the button cannot look enabled while refusing
    // presses.
    button->SetInteractable(enabled);
    if (auto* image = button->GetComponent<Platform::Image>()) image->SetSprite(enabled ? upgradeEnable.Get() : upgradeDisable.Get());
}

void PopupBank::UpdateDisplay() {
    // The effect of a payment under way stays until it has run.
    if (Platform::SceneObject* effect = effectUpdateBank.Get(); effect != nullptr && !paymentStarted_) effect->SetActive(false);
    const int level = DataHander::levelBank;
    const auto& capacities = Config::CoinsBankValue();
    const auto& prices = Config::PriceUpdateBank();
    const int n = static_cast<int>(capacities.size());
    // A level outside the table keeps the capacity, price and button state from before.
    if (level >= 0 && level < n) {
        coinBankCurrentMax = capacities[static_cast<size_t>(level)];
        // The last capacity has nothing above it, so no price is looked up and the button goes
        // off.
        if (level == n - 1) {
            if (Platform::Label* price = txtPriceUpdateBank.Get()) price->SetText("Max");
            IconCoinIdle();
            SetUpgradeButton(false);
        } else {
            // A shorter price table than the capacity table leaves the upgrade at its last price.
            if (level < static_cast<int>(prices.size())) priceUpdateBank = prices[static_cast<size_t>(level)];
            if (Platform::Label* price = txtPriceUpdateBank.Get()) price->SetText(Decimal(priceUpdateBank));
            // An upgrade waiting for its payment keeps the button off.
            if (!upgradePending_ && priceUpdateBank < Data::currentCoin) {
                // The price must be below the total, not equal to it: at a price of 500 the button
                // needs 501 coins.
                IconCoinUp();
                SetUpgradeButton(true);
            } else {
                IconCoinIdle();
                SetUpgradeButton(false);
            }
        }
    }
    const float capacity = static_cast<float>(coinBankCurrentMax);
    // Capped before the countdown below, which would otherwise go negative.
    if (coinOff > capacity) coinOff = capacity;
    // totalTime acts as coins per second: capacity 1000, coinOff 400 and a rate of 0.5 leave 1200
    // s. A rate of 0 gives no countdown.
    if (coinBankCurrent <= capacity) timeRemain = totalTime > 0 ? (capacity - coinOff) / totalTime : 0.0f;
    else coinBankCurrent = capacity;
    // Fractions are dropped, so 0.9 coins shows as 0 and hides both claim buttons. Claim truncates
    // in the same way.
    const int coins = static_cast<int>(coinBankCurrent);
    if (Platform::Label* current = txtCoinCurrent.Get()) current->SetText(Decimal(coins) + "/" + Decimal(coinBankCurrentMax));
    const bool any = coins > 0;
    Quellbrook::Meta::Show(btnClaim, any);
    Quellbrook::Meta::Show(btnWathVideo, any);
    if (any) {
        if (Platform::LocalizedTerm* claim = txtCoinClaim.Get()) claim->SetParameterValue("VALUE", Decimal(coins));
        // The video's offer is widened before multiplying, so a large bank does not overflow int.
        if (Platform::LocalizedTerm* video = txtCoinWatchVideo.Get())
            video->SetParameterValue("VALUE", Decimal(static_cast<long long>(watchValue) * coins));
    }
}

// Recomputes the countdown without redrawing. It relies on coinOff being within capacity, as
// UpdateDisplay leaves it.
void PopupBank::UpdateTimeRemain() {
    const float capacity = static_cast<float>(coinBankCurrentMax);
    if (coinBankCurrent <= capacity) timeRemain = totalTime > 0 ? (capacity - coinOff) / totalTime : 0.0f;
    else coinBankCurrent = capacity;
}

std::string PopupBank::ConverseSecondToTimeH(int time) {
    const long long t = time;
    // Hours are kept and may outgrow two digits: 3725 gives "01:02:05" and 360000 gives
    // "100:00:00".
    return Two(t / 3600) + ":" + Two((t % 3600) / 60) + ":" + Two(t % 60);
}

void PopupBank::OnUpdate() {
    timeRemain -= Platform::Engine::Require().Delta();
    // At zero or below the label keeps its last text, so no negative time appears.
    if (timeRemain > 0)
        if (Platform::Label* time = txtTimeCurrent.Get()) time->SetText(ConverseSecondToTimeH(static_cast<int>(timeRemain)));
    // Runs on each frame that finds the flag set, and replaces the ticking value with one worked
    // out anew from coinOff.
    if (DataHander::isLoadBank) UpdateDisplay();
}

void PopupBank::IconCoinUp() {
    Platform::Transform* arrow = iconUp.Get();
    if (arrow == nullptr) return;
    // A paused tween is still active, so it is restarted rather than joined by a second one moving
    // the same arrow.
    if (myTween.IsActive()) {
        myTween.Restart();
        return;
    }
    // The endless back-and-forth starts from wherever the arrow is, so it is first put at its
    // resting place.
    arrow->SetLocalPosition(transformOldIconUp);
    myTween = Tweens::MoveLocalY(*arrow, transformOldIconUp.y + kArrowRise, kArrowSeconds)
                  .SetEase(Platform::Ease::Linear)
                  .SetLoops(-1, Platform::LoopType::Yoyo);
}

// Paused, not ended: the arrow stops where it is and IconCoinUp can take the same tween up again.
void PopupBank::IconCoinIdle() { myTween.Pause(); }

void PopupBank::AddScore(int score, Platform::Transform* tran) {
    FishCoinManager::AddScore(score, tran, iconFishText.Get());
}

void PopupBank::Claim(int multiplier) {
    DataHander::isGetBank = true;
    // The coins must be read before they are zeroed below. The redraw then finds none and hides
    // both claim buttons, which closes the way to a second claim.
    AddScore(multiplier * static_cast<int>(coinBankCurrent), fishBankIcon.Get());
    coinOff = 0;
    coinBankCurrent = 0;
    UpdateDisplay();
}

void PopupBank::ButtonClaimPressed() { Claim(1); }

void PopupBank::ButtonWatchVideoPressed() {
    // The video's answer may come after the popup is destroyed, so the popup is looked up again.
    // The amount is the one in the bank at that moment.
    Platform::Ref<PopupBank> self(this);
    Quellbrook::Controller::RewardedVideo::Request([self] {
        if (PopupBank* bank = self.Get()) bank->Claim(bank->watchValue);
    });
}

void PopupBank::ButtonUpgrdeBakPressed() {
    // The handler may be reached by an authored call too: a second press before the payment
    // is refused here as well as by the disabled button.
    if (upgradePending_) return;
    if (auto* audio = Quellbrook::Controller::AudioManager::FindInstance()) audio->PlayAudioBankUpdate();
    DataHander::levelBank += 1;
    DataHander::SaveLevelBank();
    upgradePending_ = true;
    paymentStarted_ = false;
    // Fixed now because the level is already raised: a redraw before the payment would load the
    // next level's price into priceUpdateBank.
    pendingPrice_ = priceUpdateBank;
    IconCoinIdle();
    SetUpgradeButton(false);
    if (Platform::SkeletonAnimation* bank = skeBank.Get()) {
        const auto handler = Platform::Action<Platform::TrackEntry&, const Platform::SkeletonEvent&>::Bind(
            this, &PopupBank::HandleAnimationStateEvent);
        // Removing first keeps a single subscription however many upgrades are made while the
        // popup lives.
        bank->State().EventFired.Remove(handler);
        bank->State().EventFired.Add(handler);
        // Once the animation has started, its event takes over and the payment must not begin here
        // too.
        if (bank->State().SetAnimation(0, animationBank, false) != nullptr) return;
    }
    // Without the bank's animation nothing would raise the event: pay as it would.
    StartPayment();
}

void PopupBank::HandleAnimationStateEvent(Platform::TrackEntry&, const Platform::SkeletonEvent& e) {
    if (e.name == kBullet) StartPayment();
}

void PopupBank::OnDisable() {
    // A hidden skeleton does not advance, so its event would wait for a reopening that may
    // never come (a scene change destroys the popup): the level is already raised and saved.
    UniPopupBase::OnDisable();
    // No effect is started, as the popup is going away, though the delay still lasts as long as
    // one. If the payment has already begun, this call does nothing.
    if (upgradePending_) StartPayment(false);
}

void PopupBank::StartPayment(bool showEffect) {
    // Only the press's own event pays, and only once.
    if (!upgradePending_ || paymentStarted_) return;
    paymentStarted_ = true;
    Platform::SceneObject* effect = effectUpdateBank.Get();
    if (effect != nullptr && showEffect) {
        effect->SetActive(true);
        for (Platform::ParticleSystem* p : effect->GetComponentsInChildren<Platform::ParticleSystem>()) p->Play();
    }
    // Tied to nothing: the price is paid even when the popup has closed meanwhile.
    Platform::Ref<PopupBank> self(this);
    // Copied into the callback, which must know the price without the popup.
    const int price = pendingPrice_;
    Tweens::Delay(EffectSeconds(effect), [self, price] {
        // Taken outside the popup check below, so closing the popup does not cancel the cost.
        FishCoinManager::Credit(-static_cast<long long>(price));
        if (PopupBank* bank = self.Get()) {
            // Both flags must be cleared before the redraw, which otherwise would keep the button
            // off and the effect showing.
            bank->upgradePending_ = false;
            bank->paymentStarted_ = false;
            bank->UpdateDisplay();
        }
    });
}

void PopupBank::Back() {
    // Reverses what Initialize set. Both flags are in place before Hide, so anything that runs
    // while hiding already sees them.
    DataHander::isKingdom = true;
    DataHander::isLoadBank = true;
    Quellbrook::UI::GamePopup::Instance().Hide();
}
