/*
 * Wraps the mediation SDK: Init starts it and subscribes this object to its events, and the show
 * methods display an ad or, for videos and interstitials that are not ready, request a load.
 * Results come back later through the handlers. The banner handlers keep the flag that
 * ShowBannerAD checks, and the reward handler calls the callback that ShowRewardedVideoAD stored.
 */
#include "game/services/IronSourceManager.h"

#include "game/flow/Config.h"
#include "platform/core/Log.h"

using Platform::Action;
using Platform::Log;
using Platform::Mediation;
using Platform::MediationError;

void IronSourceManager::Describe(Platform::TypeBuilder<IronSourceManager>& t) {
    t.Include<Quellbrook::Pattern::Singleton<IronSourceManager>>();
}

bool IronSourceManager::IsLoaded() const {
    // FindModule is used instead of Require so that this query, which Fetch repeats at every
    // update, simply answers false when there is no mediation module.
    Mediation* m = Platform::Engine::Require().FindModule<Mediation>();
    return m != nullptr && m->IsRewardedVideoAvailable();
}

void IronSourceManager::Init() {
    // A second run would initialise the SDK again and add every handler below once more.
    if (started_) {
        Log::Warning("IronSourceManager is already started; Init runs once per process");
        return;
    }
    started_ = true;
    Mediation& sdk = Mediation::Require();
    // The app key goes to the SDK only, never to the log.
    sdk.Init(Quellbrook::Common::Config::AppKey(), {Platform::MediationAdUnit::Banner, Platform::MediationAdUnit::Interstitial,
                                                     Platform::MediationAdUnit::RewardedVideo});
    sdk.ValidateIntegration();

    // The banner handlers are added before the load is requested, so its result cannot arrive
    // unheard.
    sdk.onBannerAdLoadFailed.Add(Action<MediationError>::Bind(this, &IronSourceManager::BannerLoadFailed));
    sdk.onBannerAdLoaded.Add(Action<>::Bind(this, &IronSourceManager::BannerLoaded));
    sdk.LoadBanner(Platform::MediationBannerSize::Smart, Platform::MediationBannerPosition::Bottom);

    sdk.onInterstitialAdShowFailed.Add(Action<MediationError>::Bind(this, &IronSourceManager::InterstitialShowFailed));
    sdk.onInterstitialAdReady.Add(Action<>::Bind(this, &IronSourceManager::InterstitialReady));
    sdk.onInterstitialAdShowSucceeded.Add(Action<>::Bind(this, &IronSourceManager::InterstitialShowSucceeded));
    sdk.onInterstitialAdClosed.Add(Action<>::Bind(this, &IronSourceManager::InterstitialClosed));

    sdk.onRewardedVideoAdShowFailed.Add(Action<MediationError>::Bind(this, &IronSourceManager::RewardedVideoShowFailed));
    sdk.onRewardedVideoAdClosed.Add(Action<>::Bind(this, &IronSourceManager::RewardedVideoClosed));
    sdk.onRewardedVideoAdRewarded.Add(Action<Platform::MediationPlacement>::Bind(this, &IronSourceManager::RewardedVideoRewarded));

    HideBanner();
}

void IronSourceManager::ShowRewardedVideoAD(std::function<void(bool)> action) {
    Mediation& sdk = Mediation::Require();
    if (!sdk.IsRewardedVideoAvailable()) {
        sdk.LoadISDemandOnlyRewardedVideo("0");
        return;
    }
    // Stored before the show because the reward arrives by event. It replaces the callback of the
    // previous request.
    _actionCloseRewardVideo = std::move(action);
    sdk.ShowRewardedVideo();
}

void IronSourceManager::ShowBannerAD() {
    // A call before BannerLoaded has run, or after a failed load, is dropped and not remembered;
    // the caller has to ask again.
    if (isBannerLoaded_) Mediation::Require().DisplayBanner();
}

void IronSourceManager::HideBanner() { Mediation::Require().HideBanner(); }

void IronSourceManager::ShowInterstitialAD() {
    Mediation& sdk = Mediation::Require();
    // With nothing ready this only requests a load. InterstitialReady does not show the result, so
    // the ad needs another call.
    if (sdk.IsInterstitialReady())
        sdk.ShowInterstitial();
    else
        sdk.LoadInterstitial();
}

void IronSourceManager::OnPause(bool isPaused) { Mediation::Require().OnApplicationPause(isPaused); }

void IronSourceManager::BannerLoadFailed(MediationError error) {
    isBannerLoaded_ = false;
    Log::Info("Banner load is faild " + error.ToString());
}

void IronSourceManager::BannerLoaded() {
    isBannerLoaded_ = true;
    Log::Info("Banner is loaded");
}

void IronSourceManager::InterstitialShowFailed(MediationError error) { Log::Info("Intertitial load is faild " + error.ToString()); }
void IronSourceManager::InterstitialReady() {}
void IronSourceManager::InterstitialShowSucceeded() { Log::Info("Intertitial is loaded"); }
// Requests the next interstitial as soon as one closes, so that a later ShowInterstitialAD can
// find it ready.
void IronSourceManager::InterstitialClosed() { Mediation::Require().LoadInterstitial(); }

void IronSourceManager::RewardedVideoShowFailed(MediationError error) { Log::Info("RewardedVideo is load faild " + error.ToString()); }
void IronSourceManager::RewardedVideoClosed() { Log::Info("RewardedVideo is close"); }

// The only place that calls the stored callback, with true; a close or a failed show just logs.
void IronSourceManager::RewardedVideoRewarded(Platform::MediationPlacement) {
    if (_actionCloseRewardVideo) _actionCloseRewardVideo(true);
}

PLATFORM_REGISTER_TYPE(IronSourceManager, "IronSourceManager")
