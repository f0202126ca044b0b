/*
 * Routes each rewarded-video request to one of two ad managers, looked up afresh on every call and
 * treated as not ready when absent. Request wraps the reward callback in GrantLater, so a positive
 * result reaches it through a timer.
 */
#include "game/services/RewardedVideo.h"

#include <chrono>

#include "game/flow/Config.h"
#include "game/services/AdmobManager.h"
#include "game/services/IronSourceManager.h"
#include "platform/streams/Rx.h"

namespace Quellbrook::Controller {

bool RewardedVideo::IsReady() {
    if (Common::Config::IsAdmob()) {
        AdmobManager* m = AdmobManager::FindInstance();
        return m != nullptr && m->IsLoadedReward();
    }
    IronSourceManager* m = IronSourceManager::FindInstance();
    return m != nullptr && m->IsLoaded();
}

// An empty grant is dropped inside the handler, so no timer starts for it.
std::function<void(bool)> RewardedVideo::GrantLater(std::function<void()> grant) {
    return [grant = std::move(grant)](bool earned) {
        if (!earned || !grant) return;
        // The timer callback holds its own copy of grant and can run after the manager has
        // discarded this handler.
        Platform::Rx::Timer(Platform::Rx::Duration(kGrantDelaySeconds)).Subscribe([grant](const std::int64_t&) { grant(); });
    };
}

bool RewardedVideo::Request(std::function<void()> grantAdmob, std::function<void()> grantMediation) {
    if (Common::Config::IsAdmob()) {
        AdmobManager* m = AdmobManager::FindInstance();
        // Readiness is tested again here, so callers need not call IsReady first; after a false
        // return neither callback runs.
        if (m == nullptr || !m->IsLoadedReward()) return false;
        m->ShowRewardedAD(GrantLater(std::move(grantAdmob)));
        return true;
    }
    IronSourceManager* m = IronSourceManager::FindInstance();
    if (m == nullptr || !m->IsLoaded()) return false;
    m->ShowRewardedVideoAD(GrantLater(std::move(grantMediation)));
    return true;
}

}  // namespace Quellbrook::Controller
