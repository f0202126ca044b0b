/*
 * Imitates an ad SDK with timers and flags: loads are queued with a delay, and the tick runs them
 * when due, setting the flags and raising the events. Init must succeed before any ad can load.
 * Showing a full-screen ad hands callbacks to the video overlay, and one showing_ flag keeps
 * rewarded videos and interstitials from overlapping. Rewarded videos reload by themselves after
 * closing, while interstitials and banners load only on request.
 */
#include "platform/services/Mediation.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/services/VideoOverlay.h"

namespace Platform {

Mediation& Mediation::Require() { return Engine::Require().GetOrAddModule<Mediation>(); }

// The file is read on first need and then kept; settings given through SetSettings before that
// keep it from being read at all.
const AdsStandInSettings& Mediation::Settings() {
    if (!settings_) settings_ = AdsStandInSettings::Read();
    return *settings_;
}

void Mediation::After(double seconds, std::function<void()> work) {
    // The running number keeps work with the same due time in the order it was requested.
    due_.push_back({Engine::Require().UnscaledElapsed() + std::max(0.0, seconds), next_++, std::move(work)});
}

void Mediation::OnTick() {
    if (due_.empty()) return;
    // The small allowance lets work run on time when rounding puts its due time a hair above the
    // clock.
    double now = Engine::Require().UnscaledElapsed() + 1e-9;
    std::vector<Due> ready;
    for (auto it = due_.begin(); it != due_.end();) {
        if (it->at <= now) {
            // Due work is moved out before it runs, because it may call After and so change due_
            // during the loop. Work added that way waits for a later tick, even with no delay.
            ready.push_back(std::move(*it));
            it = due_.erase(it);
        } else {
            ++it;
        }
    }
    std::stable_sort(ready.begin(), ready.end(),
                     [](const Due& a, const Due& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
    for (auto& d : ready) d.work();
}

bool Mediation::Has(MediationAdUnit unit) const {
    return initialized_ && std::find(units_.begin(), units_.end(), unit) != units_.end();
}

void Mediation::Init(const std::string& appKey, const std::vector<MediationAdUnit>& units) {
    if (initialized_) {
        Log::Warning("mediation: already initialised; the second initialisation is ignored");
        return;
    }
    // The state stays uninitialised here, so a later call with a key still works.
    if (appKey.empty()) {
        Log::Error("mediation: no app key is set; no ad will load");
        return;
    }
    appKey_ = appKey;
    units_ = units;
    initialized_ = true;
    if (Has(MediationAdUnit::RewardedVideo)) {
        rewardedLoading_ = true;
        // No event announces a ready video; callers find out through IsRewardedVideoAvailable.
        After(Settings().mediationLoadSeconds, [this] {
            rewardedLoading_ = false;
            rewardedAvailable_ = true;
        });
    }
}

void Mediation::ValidateIntegration() {
    Log::Info(initialized_ ? "mediation: integration check passed (stand-in adapters for banner, interstitial, rewarded video)"
                           : "mediation: integration check: not initialised");
}

void Mediation::ShowRewardedVideo() {
    // A paused application also ends up here, since a loaded video is not offered while paused.
    if (!IsRewardedVideoAvailable() || showing_) {
        onRewardedVideoAdShowFailed.Invoke({509, "No ads to show"});
        return;
    }
    OverlayPlay play;
    play.kind = "Rewarded video";
    play.seconds = static_cast<float>(Settings().videoSeconds);
    // The reward hangs on the overlay's ended callback alone; closing the video grants nothing by
    // itself.
    play.onEnded = [this] { onRewardedVideoAdRewarded.Invoke(MediationPlacement{}); };
    play.onClosed = [this] {
        showing_ = false;
        onRewardedVideoAdClosed.Invoke();
        rewardedLoading_ = true;
        After(Settings().mediationLoadSeconds, [this] {
            rewardedLoading_ = false;
            rewardedAvailable_ = true;
        });
    };
    // If the overlay refuses, no flag has changed yet and the loaded video remains available for
    // another try.
    if (!VideoOverlay::Require().Play(std::move(play))) {
        onRewardedVideoAdShowFailed.Invoke({520, "Another ad is showing"});
        return;
    }
    rewardedAvailable_ = false;
    showing_ = true;
}

void Mediation::LoadISDemandOnlyRewardedVideo(const std::string& instanceId) { demandOnlyLoads_.push_back(instanceId); }

void Mediation::LoadBanner(MediationBannerSize, MediationBannerPosition) {
    if (!Has(MediationAdUnit::Banner)) {
        onBannerAdLoadFailed.Invoke({508, "Banner is not initialised"});
        return;
    }
    // Read at the time of the call, so settings changed during the load do not alter its outcome.
    bool fails = Settings().mediationBannerFails;
    After(Settings().mediationBannerLoadSeconds, [this, fails] {
        if (fails) {
            // A failed load also takes down a banner loaded earlier.
            bannerLoaded_ = false;
            onBannerAdLoadFailed.Invoke({606, "No ads to show"});
        } else {
            bannerLoaded_ = true;
            onBannerAdLoaded.Invoke();
        }
    });
}

void Mediation::LoadInterstitial() {
    // Ignored without an event when the unit was not requested, an ad is ready or a load is
    // running, so at most one interstitial is held.
    if (!Has(MediationAdUnit::Interstitial) || interstitialReady_ || interstitialLoading_) return;
    interstitialLoading_ = true;
    After(Settings().mediationInterstitialLoadSeconds, [this] {
        interstitialLoading_ = false;
        interstitialReady_ = true;
        onInterstitialAdReady.Invoke();
    });
}

void Mediation::ShowInterstitial() {
    if (!interstitialReady_ || showing_) {
        onInterstitialAdShowFailed.Invoke({509, "No ads to show"});
        return;
    }
    OverlayPlay play;
    play.kind = "Interstitial";
    play.seconds = static_cast<float>(Settings().videoSeconds);
    play.rewarded = false;
    play.onClosed = [this] {
        // Cleared before the event, so a handler can already start another full-screen ad.
        showing_ = false;
        onInterstitialAdClosed.Invoke();
    };
    if (!VideoOverlay::Require().Play(std::move(play))) {
        onInterstitialAdShowFailed.Invoke({520, "Another ad is showing"});
        return;
    }
    // The ad is used up once the overlay accepts it, and the next one needs a new LoadInterstitial
    // call.
    interstitialReady_ = false;
    showing_ = true;
    onInterstitialAdShowSucceeded.Invoke();
}

}  // namespace Platform
