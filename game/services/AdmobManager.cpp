/*
 * Runs the life cycle of four kinds of ad: create, attach handlers, load, show, and replace after
 * use. Init starts the SDK, and its completion callback creates the first set, so the Show methods
 * find nothing to show before then. Closing or dismissing an ad leads back to its own Init method,
 * which loads the next one. The reward callbacks are kept in members between the Show call and the
 * SDK's event. Paid events for the banner, interstitial and rewarded video meet in SendPaid.
 */
#include "game/services/AdmobManager.h"

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/services/MyAnalytic.h"
#include "platform/core/Log.h"

namespace Quellbrook::Controller {

using Common::Config;
using Platform::Log;

namespace {
const char* PositionName(Platform::AdPosition p) {
    switch (p) {
        case Platform::AdPosition::Top: return "top";
        case Platform::AdPosition::Bottom: return "bottom";
        case Platform::AdPosition::TopLeft: return "top left";
        case Platform::AdPosition::TopRight: return "top right";
        case Platform::AdPosition::BottomLeft: return "bottom left";
        case Platform::AdPosition::BottomRight: return "bottom right";
        case Platform::AdPosition::Center: return "center";
    }
    // Reached only by a value outside the listed positions; the text is used just for the log.
    return "?";
}
}  // namespace

void AdmobManager::Describe(Platform::TypeBuilder<AdmobManager>& t) { t.Include<Pattern::Singleton<AdmobManager>>(); }

void AdmobManager::Init() {
    if (started_) {
        Log::Warning("AdmobManager is already started; Init runs once per process");
        return;
    }
    // Set before the SDK reports back, so a second Init during the wait is turned away as well.
    started_ = true;
    // Initialisation finishes later, when the manager may be gone, so the callback holds a
    // reference it can check instead of `this`.
    Platform::Ref<AdmobManager> self = this;
    Platform::MobileAds::Initialize([self](const Platform::InitializationStatus&) {
        if (AdmobManager* m = self.Get()) m->HandleInitCompleted();
    });
}

void AdmobManager::HandleInitCompleted() {
    InitBannerViewAD();
    InitInterstitialAD();
    InitRewarderdAD();
    InitRewardedInterstitialAd();
    Platform::MobileAds::SetRequestConfiguration({Config::AdDeviceTests()});
    // The banner must exist before it can be hidden, so this follows InitBannerViewAD; it then
    // stays hidden until ShowBannerAD.
    HideBannerViewAd();
}

// Runs at start-up and again each time the banner's full-screen content closes. Assigning the new
// view releases this manager's hold on the old one.
void AdmobManager::InitBannerViewAD() {
    bannerViewAd = std::make_shared<Platform::BannerView>(Config::AdmobBannerId(), Platform::AdSize::Banner(),
                                                          Platform::AdPosition::Bottom);
    // The handlers are attached before LoadAd, so the result of the load cannot arrive unheard.
    // The interstitial and the rewarded video keep the same order.
    bannerViewAd->OnBannerAdLoaded.Add(Platform::Action<>::Bind(this, &AdmobManager::HandleAdLoaded));
    bannerViewAd->OnBannerAdLoadFailed.Add(Platform::Action<Platform::AdError>::Bind(this, &AdmobManager::HandleAdFailedToLoad));
    bannerViewAd->OnAdFullScreenContentClosed.Add(Platform::Action<>::Bind(this, &AdmobManager::HandleBannerClosed));
    bannerViewAd->OnAdPaid.Add(Platform::Action<Platform::AdValue>::Bind(this, &AdmobManager::HandleBannerPaid));
    // The unit id stays out of the log: size and position tell the view apart.
    Platform::AdSize size = bannerViewAd->Size();
    Log::Info("Banner view: " + std::to_string(size.width) + "x" + std::to_string(size.height) + " at the " +
              PositionName(bannerViewAd->Position()));
    bannerViewAd->LoadAd(Platform::AdRequest{});
}

// An interstitial can be shown once, so HandleInterstitialClosed calls this again to have the next
// one loading as soon as the last is closed.
void AdmobManager::InitInterstitialAD() {
    interstitialAd = std::make_shared<Platform::InterstitialAd>(Config::AdmobInterstitialId());
    interstitialAd->OnAdLoaded.Add(Platform::Action<>::Bind(this, &AdmobManager::HandleAdLoaded));
    interstitialAd->OnAdFailedToLoad.Add(Platform::Action<Platform::AdError>::Bind(this, &AdmobManager::HandleAdFailedToLoad));
    interstitialAd->OnAdClosed.Add(Platform::Action<>::Bind(this, &AdmobManager::HandleInterstitialClosed));
    interstitialAd->OnAdPaid.Add(Platform::Action<Platform::AdValue>::Bind(this, &AdmobManager::HandleInterstitialPaid));
    interstitialAd->LoadAd(Platform::AdRequest{});
}

// Until the new video has loaded, IsLoadedReward returns false, so a caller that checks it waits
// between two videos.
void AdmobManager::InitRewarderdAD() {
    // The previous video is dropped with its handlers attached: a shown one still reports its
    // close, and the handlers reach this manager only while it lives.
    rewardedAd = std::make_shared<Platform::RewardedAd>(Config::AdmobRewardedId());
    rewardedAd->OnAdLoaded.Add(Platform::Action<>::Bind(this, &AdmobManager::HandleAdLoaded));
    rewardedAd->OnAdFailedToLoad.Add(Platform::Action<Platform::AdError>::Bind(this, &AdmobManager::HandleAdFailedToLoad));
    rewardedAd->OnUserEarnedReward.Add(Platform::Action<Platform::AdReward>::Bind(this, &AdmobManager::HandleRewardedEarned));
    rewardedAd->OnAdClosed.Add(Platform::Action<>::Bind(this, &AdmobManager::HandleRewardedClosed));
    rewardedAd->OnAdPaid.Add(Platform::Action<Platform::AdValue>::Bind(this, &AdmobManager::HandleRewardedPaid));
    rewardedAd->LoadAd(Platform::AdRequest{});
}

void AdmobManager::InitRewardedInterstitialAd() {
    Platform::Ref<AdmobManager> self = this;
    // Unlike the other kinds, this ad has no object to attach handlers to before loading: it
    // arrives through the callback, and only then can its dismissal be hooked up. That dismissal
    // calls this method again, which keeps the cycle going.
    Platform::RewardedInterstitialAd::LoadAd(
        Config::AdmobRewardedIntertitialId(), Platform::AdRequest{},
        [self](std::shared_ptr<Platform::RewardedInterstitialAd> ad, std::optional<Platform::AdError> error) {
            AdmobManager* m = self.Get();
            if (m == nullptr || error || !ad) return;  // no retry
            m->rewardedInterstitialAd = ad;
            ad->OnAdDidDismissFullScreenContent.Add(
                Platform::Action<>::Bind(m, &AdmobManager::HandleRewardedInterstitialDismissed));
        });
}

// The callback is stored before Show because the reward comes later as an event;
// HandleRewardedEarned then calls it with true. A later call here replaces it.
void AdmobManager::ShowRewardedAD(std::function<void(bool)> actionCloseRewardedAd) {
    _actionCloseRewardedAd = std::move(actionCloseRewardedAd);
    if (rewardedAd) rewardedAd->Show();
}

void AdmobManager::ShowRewardedIntertitialAD(std::function<void(bool)> actionCloseRewardInterAD) {
    // Returning before the callback is stored leaves an earlier callback untouched when there is
    // no ad to show.
    if (!rewardedInterstitialAd) return;
    _actionCloseRewardInterAD = std::move(actionCloseRewardInterAD);
    Platform::Ref<AdmobManager> self = this;
    // The SDK calls this when the reward is earned, which may be after the manager is gone, hence
    // the checked reference.
    rewardedInterstitialAd->Show([self](Platform::AdReward) {
        AdmobManager* m = self.Get();
        if (m != nullptr && m->_actionCloseRewardInterAD) m->_actionCloseRewardInterAD(true);
    });
}

void AdmobManager::ShowBannerAD() {
    if (bannerViewAd) bannerViewAd->Show();
}

void AdmobManager::HideBannerViewAd() {
    if (bannerViewAd) bannerViewAd->Hide();
}

void AdmobManager::ShowInterstitialAD() {
    if (interstitialAd) interstitialAd->Show();
}

void AdmobManager::TestMediation(const Platform::InitializationStatus& initStatus) {
    for (const auto& [name, status] : initStatus.adapters)
        Log::Info("Adapter: " + name + (status.ready ? " is initialized." : " not ready."));
}

void AdmobManager::ShowMediationTestSuite() { Log::Info("Mediation: Showded!"); }

void AdmobManager::HandleMediationTestSuiteDismissed(const void*, const std::string&) {
    Log::Info("HandleMediationTestSuiteDismissed event received");
}

// Shared by the banner, the interstitial and the rewarded video, so the log line does not tell
// which one loaded.
void AdmobManager::HandleAdLoaded() { Log::Info("Ads is loaded!"); }

// Shared by the same three kinds: a failure of any of them sets the banner, if there is one, to
// the bottom. No new load is requested here.
void AdmobManager::HandleAdFailedToLoad(Platform::AdError) {
    if (bannerViewAd) bannerViewAd->SetPosition(Platform::AdPosition::Bottom);
    Log::Info("Ads load is failed!");
}

void AdmobManager::HandleBannerClosed() { InitBannerViewAD(); }

void AdmobManager::HandleInterstitialClosed() { InitInterstitialAD(); }

// The callback runs before the coin count is read, so the logged number includes coins it grants
// at once. The video is replaced last, after the reward has been handed over.
void AdmobManager::HandleRewardedEarned(Platform::AdReward) {
    if (_actionCloseRewardedAd) _actionCloseRewardedAd(true);
    MyAnalytic::LogEvent(MyAnalytic::PLAYER_WATCH_VIDEO_SUCCESS, MyAnalytic::COIN, std::to_string(Data::Data::currentCoin));
    InitRewarderdAD();
}

void AdmobManager::HandleRewardedClosed() {
    MyAnalytic::LogEvent(MyAnalytic::PLAYER_WATCH_VIDEO_FAIL, MyAnalytic::COIN, std::to_string(Data::Data::currentCoin));
    InitRewarderdAD();
}

// The unit id is read from Config when the event arrives, not taken from the ad, so each kind
// needs its own handler to name the right one.
void AdmobManager::HandleBannerPaid(Platform::AdValue value) { SendPaid(value, Config::AdmobBannerId()); }
void AdmobManager::HandleInterstitialPaid(Platform::AdValue value) { SendPaid(value, Config::AdmobInterstitialId()); }
void AdmobManager::HandleRewardedPaid(Platform::AdValue value) { SendPaid(value, Config::AdmobRewardedId()); }

void AdmobManager::HandleRewardedInterstitialDismissed() { InitRewardedInterstitialAd(); }

// The value is sent as a whole number of micros, millionths of a currency unit, so 2500 with
// currency USD means 0.0025 dollars. The parameter names are what the analytics side receives, so
// renaming one splits the data.
void AdmobManager::SendPaid(const Platform::AdValue& value, const std::string& adUnitId) {
    MyAnalytic::LogEvent("paid_ad_impression", {Platform::AnalyticsParameter::Integer("valuemicros", value.valueMicros),
                                                Platform::AnalyticsParameter::Text("currency", value.currencyCode),
                                                Platform::AnalyticsParameter::Integer("precision", value.precision),
                                                Platform::AnalyticsParameter::Text("adunitid", adUnitId),
                                                Platform::AnalyticsParameter::Text("network", "admob")});
}

PLATFORM_REGISTER_TYPE(AdmobManager, "Quellbrook.Controller.AdmobManager")

}  // namespace Quellbrook::Controller
