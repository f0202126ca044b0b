#pragma once
// The ad-mediation manager: started once by the remote configuration when it does not choose
// the mobile ads manager. Its SDK keeps rewarded videos ready by itself; the manager requests
// only its banner at start (kept hidden), and sends no analytics. It lives in the start-up
// scene and survives scene loads.
#include <functional>

#include "game/flow/Singleton.h"
#include "platform/services/Mediation.h"

class IronSourceManager : public Quellbrook::Pattern::Singleton<IronSourceManager> {
public:
    std::function<void(bool)> _actionCloseRewardVideo;

    bool IsBannerLoaded() const { return isBannerLoaded_; }
    // The SDK reports a rewarded video available.
    bool IsLoaded() const;
    bool IsStarted() const { return started_; }

    // A second call warns and does nothing.
    void Init();
    // Without an available video: asks for a load of demand-only instance "0" and returns
    // without keeping or calling the callback.
    void ShowRewardedVideoAD(std::function<void(bool)> action);
    void ShowBannerAD();
    void HideBanner();
    void ShowInterstitialAD();

    void OnPause(bool isPaused) override;

    static void Describe(Platform::TypeBuilder<IronSourceManager>& t);

private:
    void BannerLoadFailed(Platform::MediationError error);
    void BannerLoaded();
    void InterstitialShowFailed(Platform::MediationError error);
    void InterstitialReady();
    void InterstitialShowSucceeded();
    void InterstitialClosed();
    void RewardedVideoShowFailed(Platform::MediationError error);
    void RewardedVideoClosed();
    void RewardedVideoRewarded(Platform::MediationPlacement placement);

    bool isBannerLoaded_ = false;
    bool started_ = false;
};
