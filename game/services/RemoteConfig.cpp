/*
 * Loads the remote settings once per process, copies them into Config and DataHander, and then
 * starts one ad manager. Init launches Run, which checks dependencies, registers the defaults,
 * fetches and hands the finished task to FetchComplete. That reports the outcome and calls Apply,
 * even after a failed fetch. The ad manager comes last because the choice between the two and the
 * ad unit ids are among the applied values.
 */
#include "game/services/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "game/flow/Config.h"
#include "game/flow/DataHander.h"
#include "game/services/AdmobManager.h"
#include "game/services/IronSourceManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TextForms.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/StandInSupport.h"

namespace Quellbrook::Controller {

using Common::Config;
using Data::DataHander;

namespace {

// Ignores case and surrounding white space, so " True " is true, while "1", "yes" and an empty
// text give no value. The caller can thus tell a bad value from a plain false.
std::optional<bool> ParseBoolean(const std::string& text) {
    auto begin = std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    auto end = std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); }).base();
    // A text of nothing but spaces makes the two searches cross, with begin at the end of the text
    // and end at its start; the comparison turns that into an empty word.
    std::string word = begin < end ? std::string(begin, end) : std::string();
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

// The three production ids; the tunables' own ids stand when the file cannot supply one.
std::string IdDefault(Platform::SettingsFile& file, const char* key, const std::string& fallback) {
    std::string value = fallback;
    // A key that is present but empty is reported and gives way to the fallback, so an empty text
    // in the file never becomes the default id.
    if (file.doc && file.Text(*file.doc, key, value) && value.empty()) {
        file.Fail(key, "a non-empty ad unit id");
        value = fallback;
    }
    return value;
}

}  // namespace

void RemoteConfig::Describe(Platform::TypeBuilder<RemoteConfig>&) {}

void RemoteConfig::OnCreate() {
    Platform::Component::OnCreate();
    // Run is a member routine that resumes on this object after its awaits, so the object has to
    // outlive a scene change during the fetch.
    Platform::Engine::Require().SurviveSceneLoad(GetSceneObject());
}

void RemoteConfig::Init() {
    if (started_) {
        Platform::Log::Warning("Remote configuration is already started; Init runs once per process");
        return;
    }
    // Set before Run, which may suspend; a second Init during the fetch is then refused as well.
    // It is not cleared when Run ends early, so there is no retry within the process.
    started_ = true;
    Run();
}

Platform::Task<void> RemoteConfig::Run() {
    auto& service = Platform::RemoteConfigService::Require();
    Platform::DependencyStatus status = co_await service.CheckAndFixDependenciesAsync();
    // Ending here skips the defaults, the fetch and Apply, so this class starts no ad manager in
    // that case.
    if (status != Platform::DependencyStatus::Available) {
        Platform::Log::Error(std::string("Could not resolve all remote configuration dependencies: ") + Platform::ToString(status));
        co_return;
    }
    FillDefaults();
    // Registered before the fetch, so that they are in place for Apply whether the fetch succeeds
    // or not.
    service.SetDefaults(defaults);
    Platform::Task<void> fetch = FetchDataAsync();
    // Wait for the end of the fetch whatever it is; a failure must not end this routine.
    Platform::TaskCompletionSource<void> ended;
    fetch.OnCompleted([ended]() mutable { ended.TrySetResult(); });
    co_await ended.GetTask();
    // Passes the original task on, because the completion source only says that the fetch is over,
    // not how it ended.
    FetchComplete(fetch);
}

// All defaults are texts, numbers and booleans included, because Apply parses every value from its
// text. The ad unit ids fall back to what Config holds now, so this has to run before Apply
// overwrites them.
void RemoteConfig::FillDefaults() {
    Platform::SettingsFile ids = Platform::SettingsFile::Read(kDefaultsFile, true);
    defaults.clear();
    defaults.emplace_back(IS_ADMOB, "true");
    defaults.emplace_back(ADMOB_ANDROID_BANNER_ID, IdDefault(ids, ADMOB_ANDROID_BANNER_ID, Config::AdmobAndroidBannerId()));
    defaults.emplace_back(ADMOB_ANDROID_INTERTITIAL_ID,
                          IdDefault(ids, ADMOB_ANDROID_INTERTITIAL_ID, Config::AdmobAndroidIntertitialId()));
    defaults.emplace_back(ADMOB_ANDROID_REWARDED_ID, IdDefault(ids, ADMOB_ANDROID_REWARDED_ID, Config::AdmobAndroidRewardedId()));
    defaults.emplace_back(IS_REWARDED_INTERSTITIAL, "false");
    defaults.emplace_back(IS_SHOW_CROSS_ADS, "false");
    defaults.emplace_back(IS_SHOW_TUTORIAL, "true");
    defaults.emplace_back(INTER_AD_SHOW_COUNT, "3");
    defaults.emplace_back(TIME_INTER_AD_SHOW_DELAY, "25");
    defaults.emplace_back(INTER_AD_SHOW_COUNT_IN_NEW_APP, "5");
    defaults.emplace_back(VERSION_APP, "1.0.0");
    defaults.emplace_back(VERSION_APP_IOS, "1.0.0");
    defaults.emplace_back(DESCRIPTION_APP, "New Update");
}

Platform::Task<void> RemoteConfig::FetchDataAsync() {
    return Platform::RemoteConfigService::Require().FetchAsync(Platform::TimeSpan());
}

void RemoteConfig::FetchComplete(const Platform::Task<void>& fetchTask) {
    using Platform::Log;
    // The outcome is read here; what went wrong is told by the last-fetch information below.
    if (fetchTask.IsFaulted()) fetchTask.State()->observed = true;
    // Completion is tested last, so the success line is logged only for a task that was neither
    // canceled nor faulted.
    if (fetchTask.IsCanceled())
        Log::Info("Fetch canceled.");
    else if (fetchTask.IsFaulted())
        Log::Info("Fetch encountered an error.");
    else if (fetchTask.IsCompleted())
        Log::Info("Fetch completed successfully!");

    auto& service = Platform::RemoteConfigService::Require();
    const Platform::ConfigInfo& info = service.Info();
    // Only a successful fetch is activated. The other outcomes are just logged, and control still
    // goes on to Apply with the values the service then has.
    switch (info.lastFetchStatus) {
        case Platform::LastFetchStatus::Success:
            service.Activate();
            Log::Info("Remote data loaded and ready (last fetch time " + Platform::TextForms::FormatDateTime(info.fetchTime) + ").");
            break;
        case Platform::LastFetchStatus::Failure:
            switch (info.lastFetchFailureReason) {
                case Platform::FetchFailureReason::Throttled:
                    Log::Info("Fetch throttled until " + Platform::TextForms::FormatDateTime(info.throttledEndTime));
                    break;
                case Platform::FetchFailureReason::Error:
                    Log::Info("Fetch failed for unknown reason");
                    break;
                default:
                    break;
            }
            break;
        case Platform::LastFetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
    }

    // A value that does not parse stops here, before either ad manager is started.
    if (!Apply()) return;

    if (Config::IsAdmob()) {
        if (AdmobManager* m = AdmobManager::FindInstance())
            m->Init();
        else
            Log::Error("Remote configuration chose the mobile ads manager, but no AdmobManager is loaded");
    } else {
        if (IronSourceManager* m = IronSourceManager::FindInstance())
            m->Init();
        else
            Log::Error("Remote configuration chose the mediation manager, but no IronSourceManager is loaded");
    }
}

// Writes the settings one by one and stops at the first that does not parse; nothing is rolled
// back. If TIME_INTER_AD_SHOW_DELAY were "abc", the switches, ids and ad count before it would
// already be set, while the version and description would keep their old values.
bool RemoteConfig::Apply() {
    auto& service = Platform::RemoteConfigService::Require();
    auto text = [&](const char* key) { return service.GetValue(key).stringValue; };
    // Returns false so that the parsers below can log and leave in one statement.
    auto fail = [&](const char* key, const char* kind) {
        Platform::Log::Error(std::string("Remote configuration: the value of ") + key + " is not " + kind +
                             "; the later keys keep their values and no ad manager starts");
        return false;
    };
    auto boolean = [&](const char* key, void (*set)(bool)) {
        auto v = ParseBoolean(text(key));
        if (!v) return fail(key, "a boolean");
        set(*v);
        return true;
    };
    auto integer = [&](const char* key, void (*set)(int)) {
        auto v = Platform::TextForms::ParseInt(text(key));
        if (!v) return fail(key, "an integer");
        set(*v);
        return true;
    };

    if (!boolean(IS_ADMOB, &Config::SetIsAdmob)) return false;
    Config::SetAdmobAndroidBannerId(text(ADMOB_ANDROID_BANNER_ID));
    Config::SetAdmobAndroidIntertitialId(text(ADMOB_ANDROID_INTERTITIAL_ID));
    Config::SetAdmobAndroidRewardedId(text(ADMOB_ANDROID_REWARDED_ID));
    if (!boolean(IS_REWARDED_INTERSTITIAL, &Config::SetIsRewardedIntertitial)) return false;
    if (!boolean(IS_SHOW_CROSS_ADS, &Config::SetIsShowCrossAds)) return false;
    if (!boolean(IS_SHOW_TUTORIAL, &Config::SetIsShowTutorial)) return false;
    // One setting fed from two keys: with the defaults, a new game gets 5 and any other gets 3.
    // DataHander::isNewGame is read only at this moment, so a later change to it does not alter
    // the count.
    if (!integer(DataHander::isNewGame ? INTER_AD_SHOW_COUNT_IN_NEW_APP : INTER_AD_SHOW_COUNT, &Config::SetInterstitialAdShowCount))
        return false;
    if (!integer(TIME_INTER_AD_SHOW_DELAY, &Config::SetTimeInterAdShowDelay)) return false;
    // Plain texts are taken as they come and cannot fail, so from here on Apply succeeds.
    DataHander::version_app = text(VERSION_APP);
    DataHander::descritption_app = text(DESCRIPTION_APP);
    return true;
}

PLATFORM_REGISTER_TYPE(RemoteConfig, "Quellbrook.Controller.RemoteConfig")

}  // namespace Quellbrook::Controller
