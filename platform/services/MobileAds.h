#pragma once
// The mobile advertising SDK's stand-in: initialisation with a completion, test devices, and
// banner, interstitial, rewarded video and rewarded interstitial ads created with an ad unit
// id, loaded and shown. Behaviour comes from AdsStandIn.json (AdsStandInSettings.h). Every
// report (initialised, loaded, failed, paid, earned, closed, dismissed) comes as a real SDK's
// would from its own thread: through the main-thread queue. An ad that is shown stays alive
// until it has reported its close, also when its owner has dropped it meanwhile. Full-screen
// ads play on the VideoOverlay: a rewarded show reports paid at once, earned when the countdown
// ends and closed when the viewer closes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/Engine.h"
#include "platform/services/AdsStandInSettings.h"
#include "platform/services/StandInSupport.h"

namespace Platform {

struct AdRequest {};

struct AdError {
    std::string message;
};

// A paid impression: value in millionths of the currency unit, ISO currency code, precision code.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
    std::int64_t precision = 0;
};

struct AdReward {
    std::string type = "coins";
    double amount = 1.0;
};

struct AdSize {
    int width = 320, height = 50;
    static AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdapterStatus {
    bool ready = false;
    std::string description;
};

struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

class MobileAds final : public EngineModule {
public:
    static MobileAds& Require();

    // The completion runs once initialisation is done (initSeconds later).
    static void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    static void SetRequestConfiguration(RequestConfiguration configuration);

    bool IsInitialized() const { return initialized_; }
    const RequestConfiguration& GetRequestConfiguration() const { return configuration_; }
    // Read from the file on first use unless set.
    const AdsStandInSettings& Settings();
    void SetSettings(AdsStandInSettings settings) { settings_ = std::move(settings); }

    // A report `seconds` from now, through the main-thread queue.
    void Report(double seconds, std::function<void()> work) { reports_.After(seconds, std::move(work)); }

    void OnTick() override;

private:
    DueReports reports_;
    std::optional<AdsStandInSettings> settings_;
    RequestConfiguration configuration_;
    bool initialized_ = false;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    const std::string& AdUnitId() const { return adUnitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    void SetPosition(AdPosition position) { position_ = position; }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    void Show() { visible_ = true; }
    void Hide() { visible_ = false; }
    bool IsVisible() const { return visible_; }
    void Destroy();

    Event<> OnBannerAdLoaded;
    Event<AdError> OnBannerAdLoadFailed;
    Event<> OnAdFullScreenContentClosed;
    Event<AdValue> OnAdPaid;

private:
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    bool loaded_ = false, loading_ = false, visible_ = true, destroyed_ = false;
};

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    const std::string& AdUnitId() const { return adUnitId_; }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    void Show();

    Event<> OnAdLoaded;
    Event<AdError> OnAdFailedToLoad;
    Event<> OnAdClosed;
    Event<AdValue> OnAdPaid;

private:
    std::string adUnitId_;
    bool loaded_ = false, loading_ = false;
};

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
public:
    explicit RewardedAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    const std::string& AdUnitId() const { return adUnitId_; }
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    // Shows a loaded video; a warning and nothing else when it is not loaded.
    void Show();

    Event<> OnAdLoaded;
    Event<AdError> OnAdFailedToLoad;
    Event<AdReward> OnUserEarnedReward;
    Event<> OnAdClosed;
    Event<AdValue> OnAdPaid;

private:
    std::string adUnitId_;
    bool loaded_ = false, loading_ = false;
};

class RewardedInterstitialAd : public std::enable_shared_from_this<RewardedInterstitialAd> {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
    // Delivers a loaded ad, or an error, to `onLoaded`.
    static void LoadAd(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);

    explicit RewardedInterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    const std::string& AdUnitId() const { return adUnitId_; }
    // Plays once; `onEarned` gets the reward when the countdown ends.
    void Show(std::function<void(AdReward)> onEarned);

    Event<> OnAdDidDismissFullScreenContent;

private:
    std::string adUnitId_;
    bool shown_ = false;
};

}  // namespace Platform
