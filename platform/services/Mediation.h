#pragma once
// The ad-mediation SDK's stand-in: initialisation with an app key for the ad units asked for,
// an integration check, rewarded videos whose availability it keeps by itself (a video is
// ready mediation.loadSeconds after start and after each close), demand-only loads, banner
// and interstitial calls, and their events, raised on the main thread in the frame they come
// due. Full-screen ads play on the VideoOverlay. The app key is checked for presence and kept;
// it is never written to the log.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/Engine.h"
#include "platform/services/AdsStandInSettings.h"

namespace Platform {

enum class MediationAdUnit { Banner, Interstitial, RewardedVideo };

enum class MediationBannerSize { Banner, Large, Rectangle, Smart };
enum class MediationBannerPosition { Top, Bottom };

struct MediationError {
    int code = 0;
    std::string description;
    std::string ToString() const { return "code: " + std::to_string(code) + ", description: " + description; }
};

struct MediationPlacement {
    std::string name = "DefaultRewardedVideo";
    std::string rewardName = "Virtual Item";
    int rewardAmount = 1;
};

class Mediation final : public EngineModule {
public:
    static Mediation& Require();

    // An empty key logs an error and nothing will load.
    void Init(const std::string& appKey, const std::vector<MediationAdUnit>& units);
    bool IsInitialized() const { return initialized_; }
    void ValidateIntegration();

    bool IsRewardedVideoAvailable() const { return rewardedAvailable_ && !paused_; }
    void ShowRewardedVideo();
    // A load for a demand-only instance; the stand-in records it (see DemandOnlyLoads).
    void LoadISDemandOnlyRewardedVideo(const std::string& instanceId);
    const std::vector<std::string>& DemandOnlyLoads() const { return demandOnlyLoads_; }

    void LoadBanner(MediationBannerSize size, MediationBannerPosition position);
    // A loaded banner is displayed unless hidden; the choice also holds for a banner still loading.
    void DisplayBanner() { bannerWanted_ = true; }
    void HideBanner() { bannerWanted_ = false; }
    bool IsBannerVisible() const { return bannerLoaded_ && bannerWanted_; }

    bool IsInterstitialReady() const { return interstitialReady_; }
    void ShowInterstitial();
    void LoadInterstitial();

    // The application's pause state; while paused no video is offered.
    void OnApplicationPause(bool isPaused) { paused_ = isPaused; }
    bool IsPaused() const { return paused_; }

    const AdsStandInSettings& Settings();
    void SetSettings(AdsStandInSettings settings) { settings_ = std::move(settings); }

    Event<> onBannerAdLoaded;
    Event<MediationError> onBannerAdLoadFailed;
    Event<MediationError> onInterstitialAdShowFailed;
    Event<> onInterstitialAdReady;
    Event<> onInterstitialAdShowSucceeded;
    Event<> onInterstitialAdClosed;
    Event<MediationError> onRewardedVideoAdShowFailed;
    Event<> onRewardedVideoAdClosed;
    Event<MediationPlacement> onRewardedVideoAdRewarded;

    void OnTick() override;

private:
    void After(double seconds, std::function<void()> work);
    bool Has(MediationAdUnit unit) const;

    struct Due {
        double at;
        unsigned long long order;
        std::function<void()> work;
    };
    std::vector<Due> due_;
    unsigned long long next_ = 0;
    std::optional<AdsStandInSettings> settings_;
    std::vector<MediationAdUnit> units_;
    std::vector<std::string> demandOnlyLoads_;
    std::string appKey_;
    bool initialized_ = false;
    bool rewardedAvailable_ = false, rewardedLoading_ = false, showing_ = false;
    bool bannerLoaded_ = false, bannerWanted_ = true;
    bool interstitialReady_ = false, interstitialLoading_ = false;
    bool paused_ = false;
};

}  // namespace Platform
