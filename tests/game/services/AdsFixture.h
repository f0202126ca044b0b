#pragma once
// A fresh process for the advertising tests: an assets root with the tunables, the remote
// server, the remote defaults and the ads stand-in settings; a data folder; a still wall
// clock; the saved-data holders at their initial values; a headless engine with the UI
// modules; the two managers and the remote configuration in the scene; and recorders of the
// log and the analytics.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <optional>
#include <string>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/services/AdmobManager.h"
#include "game/services/IronSourceManager.h"
#include "game/services/RemoteConfig.h"
#include "platform/core/Clock.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/RenderModule.h"
#include "platform/services/Analytics.h"
#include "platform/store/DataDirectory.h"
#include "platform/ui/EventSystem.h"
#include "tests/game/flow/AssetsRoot.h"
#include "tests/platform/store/TempFolder.h"

namespace Platform {
inline void PrintTo(const AnalyticsParameter& p, std::ostream* os) {
    *os << p.name << "=";
    if (const auto* t = std::get_if<std::string>(&p.value))
        *os << '"' << *t << '"';
    else
        *os << std::get<std::int64_t>(p.value);
}
}  // namespace Platform

namespace AdsTesting {

inline const char* kConfig = R"({"type": "Quellbrook.Common.Config", "fields": {
    "maxLevel": 3, "isAdmob": false, "isShowTutorial": true, "interstitialAdShowCount": 1, "timeInterAdShowDelay": 9,
    "admobDeviceTests": ["device-a"],
    "admobAndroidBannerId": "test/banner", "admobAndroidIntertitialId": "test/interstitial",
    "admobAndroidRewardedId": "test/rewarded", "admobAndroidRewardedIntertitialId": "test/rewarded-interstitial",
    "ironSourceAndroidAppKey": "app-key-9f2c"}})";

inline const char* kDefaults = R"({"ADMOB_ANDROID_BANNER_ID": "prod/banner", "ADMOB_ANDROID_INTERTITIAL_ID": "prod/interstitial",
    "ADMOB_ANDROID_REWARDED_ID": "prod/rewarded"})";

inline const char* kAds = R"({"initSeconds": 0.5,
    "banner": {"loadSeconds": 1}, "interstitial": {"loadSeconds": 1}, "rewarded": {"loadSeconds": 3},
    "rewardedInterstitial": {"loadSeconds": 2},
    "units": ["prod/banner", "prod/interstitial", "prod/rewarded", "remote/banner", "remote/interstitial", "remote/rewarded",
              "test/banner", "test/interstitial", "test/rewarded", "test/rewarded-interstitial"],
    "videoSeconds": 5, "paid": {"valueMicros": 1234, "currency": "USD", "precision": 1},
    "mediation": {"loadSeconds": 3}})";

// Every identifier and key that must stay out of the log.
inline const char* kSecrets[] = {"app-key-9f2c", "device-a", "test/", "prod/", "remote/"};

class AdsFixture : public ::testing::Test {
protected:
    AdsFixture() {
        assets.Resource("Config", kConfig);
        assets.Write("settings/RemoteDefaults.json", kDefaults);
        assets.Write("settings/AdsStandIn.json", kAds);
        std::filesystem::create_directories(data.Path() / "d");
        Platform::DataDirectory::Set(data.Path() / "d");
        Platform::Clock::Set(clock);
        Quellbrook::Data::Data::Reset();
        Quellbrook::Data::DataHander::Reset();
    }
    ~AdsFixture() override { Stop(); Platform::Clock::Reset(); Platform::DataDirectory::Set({}); }

    void Server(const std::string& json) { assets.Write("settings/RemoteServer.json", json); }

    // A new process on the same assets and data folder.
    void Start(Platform::RenderOptions render = {}) {
        Stop();
        Quellbrook::Data::Data::Reset();
        Quellbrook::Data::DataHander::Reset();
        engine = std::make_unique<Platform::Engine>(Platform::EngineOptions{.assetsRoot = assets.Path()});
        engine->AddModule<Platform::RenderModule>(render);
        input = &engine->AddModule<Platform::InputModule>();
        engine->AddModule<Platform::EventSystem>();
        driver.emplace(*engine);
        admob = Platform::SceneObject::Create("AdmobManager")->AddComponent<Quellbrook::Controller::AdmobManager>();
        ironSource = Platform::SceneObject::Create("IronSourceManager")->AddComponent<IronSourceManager>();
        remote = Platform::SceneObject::Create("RemoteConfig")->AddComponent<Quellbrook::Controller::RemoteConfig>();
    }
    void Stop() {
        driver.reset();
        engine.reset();
        admob = nullptr;
        ironSource = nullptr;
        remote = nullptr;
    }
    void Seconds(double s) { driver->Step(static_cast<int>(s * 60.0 + 0.5)); }

    // No id or key in the log; the app key not in the analytics file either (ad unit ids are
    // public and go there whole, as "adunitid").
    void ExpectNoSecretInTheLog() const {
        for (const auto& e : log.Entries())
            for (const char* secret : kSecrets) EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
        std::ifstream in(data.Path() / "d" / "analytics.jsonl");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find(kSecrets[0]), std::string::npos);
    }

    AssetsRoot assets;
    TempFolder data;
    std::shared_ptr<Platform::FakeClock> clock = std::make_shared<Platform::FakeClock>(Platform::DateTime(2026, 12, 18, 7, 53, 16));
    Platform::LogRecorder log;
    Platform::AnalyticsRecorder analytics;
    std::unique_ptr<Platform::Engine> engine;
    Platform::InputModule* input = nullptr;
    std::optional<Platform::FixedStepDriver> driver;
    Quellbrook::Controller::AdmobManager* admob = nullptr;
    IronSourceManager* ironSource = nullptr;
    Quellbrook::Controller::RemoteConfig* remote = nullptr;
};

}  // namespace AdsTesting
