#pragma once
// Remote configuration: checks the service's dependencies, registers the defaults, fetches,
// and when the fetch ends (whatever its outcome) writes the ad, pacing, tutorial and
// cross-promotion values into Config and the latest version into DataHander, then starts
// exactly one ad manager. Started once per process by the start-up loader.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Task.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Controller {

class RemoteConfig : public Platform::Component {
public:
    static constexpr const char* IS_ADMOB = "IS_ADMOB";
    static constexpr const char* ADMOB_ANDROID_BANNER_ID = "ADMOB_ANDROID_BANNER_ID";
    static constexpr const char* ADMOB_ANDROID_INTERTITIAL_ID = "ADMOB_ANDROID_INTERTITIAL_ID";
    static constexpr const char* ADMOB_ANDROID_REWARDED_ID = "ADMOB_ANDROID_REWARDED_ID";
    static constexpr const char* IS_REWARDED_INTERSTITIAL = "IS_REWARDED_INTERSTITIAL";
    static constexpr const char* IS_SHOW_CROSS_ADS = "IS_SHOW_CROSS_ADS";
    static constexpr const char* IS_SHOW_TUTORIAL = "IS_SHOW_TUTORIAL";
    static constexpr const char* INTER_AD_SHOW_COUNT = "INTER_AD_SHOW_COUNT";
    static constexpr const char* INTER_AD_SHOW_COUNT_IN_NEW_APP = "INTER_AD_SHOW_COUNT_IN_NEW_APP";
    static constexpr const char* TIME_INTER_AD_SHOW_DELAY = "TIME_INTER_AD_SHOW_DELAY";
    static constexpr const char* VERSION_APP = "VERSION_APP";
    static constexpr const char* VERSION_APP_IOS = "VERSION_APP_IOS";
    static constexpr const char* DESCRIPTION_APP = "DESCRIPTION_APP";

    // Where the production ad unit ids of the three id keys are set.
    static constexpr const char* kDefaultsFile = "RemoteDefaults.json";

    // Key -> default, in the order they are registered; empty until the dependencies are in.
    std::vector<std::pair<std::string, std::string>> defaults;

    // Its object survives scene loads: the completion arrives whenever the service answers,
    // often after the start-up scene has given way to the menu.
    void OnCreate() override;
    // Starts the dependency check and returns; a second call warns and does nothing.
    void Init();
    Platform::Task<void> FetchDataAsync();
    void FetchComplete(const Platform::Task<void>& fetchTask);

    static void Describe(Platform::TypeBuilder<RemoteConfig>& t);

private:
    Platform::Task<void> Run();
    void FillDefaults();
    // Writes the current values in order; false when one does not parse (the rest is left).
    bool Apply();

    bool started_ = false;
};

}  // namespace Quellbrook::Controller
