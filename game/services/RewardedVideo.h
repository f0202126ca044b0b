#pragma once
// What every reward button does: ask the ad manager that Config::IsAdmob chooses for a
// rewarded video, only when that manager has one ready (a press while none is ready does
// nothing), and grant the reward 0.5 s after the manager reports it earned, on a one-shot
// timer on scaled time that is tied to nothing.
#include <functional>

namespace Quellbrook::Controller {

class RewardedVideo {
public:
    static constexpr double kGrantDelaySeconds = 0.5;

    // Whether the chosen manager has a video ready.
    static bool IsReady();
    // Shows a video when one is ready and returns whether it did. `grantAdmob` runs for a
    // video of the mobile ads manager, `grantMediation` for one of the mediation manager.
    static bool Request(std::function<void()> grantAdmob, std::function<void()> grantMediation);
    static bool Request(std::function<void()> grant) { return Request(grant, grant); }
    // The result handler of a show: ignores false; on true starts the timer that grants.
    static std::function<void(bool)> GrantLater(std::function<void()> grant);
};

}  // namespace Quellbrook::Controller
