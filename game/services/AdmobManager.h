#pragma once
// The mobile advertising manager: started once by the remote configuration, it creates and
// loads a banner (kept hidden), an interstitial, a rewarded video and a rewarded
// interstitial, shows rewarded ads at the player's request and sends the watch and
// paid-impression analytics. It lives in the start-up scene and survives scene loads.
#include <functional>
#include <memory>
#include <string>

#include "game/flow/Singleton.h"
#include "platform/services/MobileAds.h"

namespace Quellbrook::Controller {

class AdmobManager : public Pattern::Singleton<AdmobManager> {
public:
    std::shared_ptr<Platform::BannerView> bannerViewAd;
    std::shared_ptr<Platform::InterstitialAd> interstitialAd;
    // Replaced by a fresh one after every reward and every close.
    std::shared_ptr<Platform::RewardedAd> rewardedAd;
    std::shared_ptr<Platform::RewardedInterstitialAd> rewardedInterstitialAd;
    std::function<void(bool)> _actionCloseRewardedAd;
    std::function<void(bool)> _actionCloseRewardInterAD;

    bool IsLoadedReward() const { return rewardedAd && rewardedAd->IsLoaded(); }
    bool IsLoadedInterstitial() const { return interstitialAd && interstitialAd->IsLoaded(); }
    bool IsLoadedBanner() const { return bannerViewAd != nullptr; }
    bool IsStarted() const { return started_; }

    // Initialises the SDK; the ads are made when it reports back. A second call warns.
    void Init();
    // Keeps the callback and shows the rewarded video; callers check IsLoadedReward first.
    void ShowRewardedAD(std::function<void(bool)> actionCloseRewardedAd);
    // Shows the rewarded interstitial when one has loaded; otherwise nothing.
    void ShowRewardedIntertitialAD(std::function<void(bool)> actionCloseRewardInterAD);
    void ShowBannerAD();
    void HideBannerViewAd();
    void ShowInterstitialAD();

    // Diagnostics nothing in the game calls.
    void TestMediation(const Platform::InitializationStatus& initStatus);
    void ShowMediationTestSuite();
    void HandleMediationTestSuiteDismissed(const void* sender, const std::string& args);

    void InitBannerViewAD();
    void InitInterstitialAD();
    void InitRewarderdAD();
    void InitRewardedInterstitialAd();

    static void Describe(Platform::TypeBuilder<AdmobManager>& t);

private:
    void HandleInitCompleted();
    void HandleAdLoaded();
    void HandleAdFailedToLoad(Platform::AdError error);
    void HandleBannerClosed();
    void HandleInterstitialClosed();
    void HandleRewardedEarned(Platform::AdReward reward);
    void HandleRewardedClosed();
    void HandleBannerPaid(Platform::AdValue value);
    void HandleInterstitialPaid(Platform::AdValue value);
    void HandleRewardedPaid(Platform::AdValue value);
    void HandleRewardedInterstitialDismissed();
    void SendPaid(const Platform::AdValue& value, const std::string& adUnitId);

    bool started_ = false;
};

}  // namespace Quellbrook::Controller
