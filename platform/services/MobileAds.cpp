/*
 * Runs advertising calls against configured behaviour instead of a network. A load settles its
 * outcome immediately from the settings, then waits in the MobileAds module's delayed reports;
 * OnTick hands due reports to the engine's main-thread queue, where the flags change and the
 * events fire. A show passes an OverlayPlay to VideoOverlay, whose callbacks return through the
 * same reports. Interstitial and rewarded ads must finish loading before each show, while a
 * rewarded interstitial is only handed out once loaded.
 */
#include "platform/services/MobileAds.h"

#include "platform/core/Log.h"
#include "platform/services/VideoOverlay.h"

namespace Platform {

namespace {

// An empty message means success. The configured failure is tested first, so a failing kind
// reports "No fill." even for a unit that is not served.
AdError LoadError(const std::string& unitId, const AdKindSettings& kind, MobileAds& ads) {
    if (kind.fails) return {"No fill."};
    if (!ads.Settings().Serves(unitId)) return {"The ad unit is not served here."};
    return {};
}

// The load report of one ad: success, or the error that ends it.
void ReportLoad(const std::string& unitId, const AdKindSettings& kind, std::function<void(std::optional<AdError>)> done) {
    MobileAds& ads = MobileAds::Require();
    // Decided at request time: settings changed during the delay affect neither the outcome nor
    // the wait. Failures wait loadSeconds too.
    AdError error = LoadError(unitId, kind, ads);
    std::optional<AdError> result;
    if (!error.message.empty()) result = error;
    ads.Report(kind.loadSeconds, [done = std::move(done), result] { done(result); });
}

AdValue Paid(MobileAds& ads) {
    const auto& s = ads.Settings();
    return {s.paidValueMicros, s.paidCurrency, s.paidPrecision};
}

}  // namespace

MobileAds& MobileAds::Require() { return Engine::Require().GetOrAddModule<MobileAds>(); }

// The file is read once and kept, so later edits to it go unnoticed.
const AdsStandInSettings& MobileAds::Settings() {
    if (!settings_) settings_ = AdsStandInSettings::Read();
    return *settings_;
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    MobileAds& ads = Require();
    ads.Report(ads.Settings().initSeconds, [&ads, onComplete = std::move(onComplete)] {
        // Set before the callback, so IsInitialized() is already true inside it.
        ads.initialized_ = true;
        InitializationStatus status;
        status.adapters["Quellbrook.StandIn"] = {true, "Ready"};
        if (onComplete) onComplete(status);
    });
}

void MobileAds::SetRequestConfiguration(RequestConfiguration configuration) {
    Require().configuration_ = std::move(configuration);
}

// Without this tick no load, show or initialisation would ever be reported.
void MobileAds::OnTick() { reports_.PostDue(Engine::Require()); }

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

// A loaded banner may load again, unlike the full-screen ads. It stays loaded meanwhile, and also
// if the new load fails.
void BannerView::LoadAd(const AdRequest&) {
    if (loading_ || destroyed_) return;
    loading_ = true;
    // The captured self keeps the banner alive until the report; shared_from_this requires that a
    // shared_ptr already owns it.
    ReportLoad(adUnitId_, MobileAds::Require().Settings().banner, [self = shared_from_this()](std::optional<AdError> error) {
        self->loading_ = false;
        // Destroy cannot withdraw a waiting report, so the flag silences it here.
        if (self->destroyed_) return;
        if (error) {
            self->OnBannerAdLoadFailed.Invoke(*error);
        } else {
            self->loaded_ = true;
            self->OnBannerAdLoaded.Invoke();
        }
    });
}

void BannerView::Destroy() {
    destroyed_ = true;
    loaded_ = visible_ = false;
}

void InterstitialAd::LoadAd(const AdRequest&) {
    if (loading_ || loaded_) return;
    loading_ = true;
    ReportLoad(adUnitId_, MobileAds::Require().Settings().interstitial, [self = shared_from_this()](std::optional<AdError> error) {
        // Cleared before the events, so a failure handler can call LoadAd again at once.
        self->loading_ = false;
        if (error) {
            self->OnAdFailedToLoad.Invoke(*error);
        } else {
            self->loaded_ = true;
            self->OnAdLoaded.Invoke();
        }
    });
}

void InterstitialAd::Show() {
    if (!loaded_) {
        Log::Warning("mobile ads: an interstitial that has not loaded cannot be shown");
        return;
    }
    MobileAds& ads = MobileAds::Require();
    auto self = shared_from_this();
    OverlayPlay play;
    play.kind = "Interstitial";
    play.seconds = static_cast<float>(ads.Settings().videoSeconds);
    play.rewarded = false;
    // The close goes through the queue instead of running inside the overlay's call. Holding self
    // keeps the ad alive until then.
    play.onClosed = [self, &ads] { ads.Report(0.0, [self] { self->OnAdClosed.Invoke(); }); };
    // A refused play leaves loaded_ set and reports no payment, so Show can be tried again.
    if (!VideoOverlay::Require().Play(std::move(play))) return;
    // The load is used up; another show needs another LoadAd.
    loaded_ = false;
    ads.Report(0.0, [self, value = Paid(ads)] { self->OnAdPaid.Invoke(value); });
}

void RewardedAd::LoadAd(const AdRequest&) {
    if (loading_ || loaded_) return;
    loading_ = true;
    ReportLoad(adUnitId_, MobileAds::Require().Settings().rewarded, [self = shared_from_this()](std::optional<AdError> error) {
        self->loading_ = false;
        if (error) {
            self->OnAdFailedToLoad.Invoke(*error);
        } else {
            self->loaded_ = true;
            self->OnAdLoaded.Invoke();
        }
    });
}

void RewardedAd::Show() {
    if (!loaded_) {
        Log::Warning("mobile ads: a rewarded video that has not loaded cannot be shown");
        return;
    }
    MobileAds& ads = MobileAds::Require();
    auto self = shared_from_this();
    OverlayPlay play;
    play.kind = "Rewarded video";
    play.seconds = static_cast<float>(ads.Settings().videoSeconds);
    // Ending and closing are separate reports. If both come in one frame their due times are
    // equal, and call order decides which is delivered first.
    play.onEnded = [self, &ads] { ads.Report(0.0, [self] { self->OnUserEarnedReward.Invoke(AdReward{}); }); };
    play.onClosed = [self, &ads] { ads.Report(0.0, [self] { self->OnAdClosed.Invoke(); }); };
    if (!VideoOverlay::Require().Play(std::move(play))) return;
    loaded_ = false;
    ads.Report(0.0, [self, value = Paid(ads)] { self->OnAdPaid.Invoke(value); });
}

// No ad object exists while loading, so there is no guard against parallel loads: two calls
// deliver two separate ads.
void RewardedInterstitialAd::LoadAd(const std::string& adUnitId, const AdRequest&, LoadCallback onLoaded) {
    ReportLoad(adUnitId, MobileAds::Require().Settings().rewardedInterstitial,
               [adUnitId, onLoaded = std::move(onLoaded)](std::optional<AdError> error) {
                   if (!onLoaded) return;
                   if (error)
                       onLoaded(nullptr, error);
                   else
                       onLoaded(std::make_shared<RewardedInterstitialAd>(adUnitId), std::nullopt);
               });
}

void RewardedInterstitialAd::Show(std::function<void(AdReward)> onEarned) {
    if (shown_) {
        Log::Warning("mobile ads: a rewarded interstitial plays once");
        return;
    }
    MobileAds& ads = MobileAds::Require();
    auto self = shared_from_this();
    OverlayPlay play;
    play.kind = "Rewarded interstitial";
    play.seconds = static_cast<float>(ads.Settings().videoSeconds);
    // Only the caller's callback is needed here; onClosed is what holds the ad.
    play.onEnded = [&ads, onEarned] {
        if (onEarned) ads.Report(0.0, [onEarned] { onEarned(AdReward{}); });
    };
    play.onClosed = [self, &ads] { ads.Report(0.0, [self] { self->OnAdDidDismissFullScreenContent.Invoke(); }); };
    // Marked only once the overlay accepts, so a refused play does not use up the single showing.
    if (VideoOverlay::Require().Play(std::move(play))) shown_ = true;
}

}  // namespace Platform
