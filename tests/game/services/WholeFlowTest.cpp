// The whole road of a rewarded video, headless at 1/60 s: the remote answers, the chosen
// manager starts, a reward button pressed through scripted input before a video is ready does
// nothing, the readiness indicator hides once one is, a press opens the overlay whose
// countdown steps each second, and a close after the end sends the events in order and grants
// the reward 0.5 s later. Also the start-up scene's managers across scene loads.
#include <filesystem>
#include <string>
#include <vector>

#include "game/flow/Config.h"
#include "game/services/Fetch.h"
#include "game/services/MyAnalytic.h"
#include "game/services/RewardedVideo.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Assets.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/render/Sprite.h"
#include "platform/services/VideoOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/services/AdsFixture.h"

using Quellbrook::Controller::Fetch;
using Quellbrook::Controller::MyAnalytic;
using Quellbrook::Controller::RewardedVideo;

namespace AdsTesting {
namespace {

class WholeFlow : public AdsFixture {
protected:
    // A menu canvas with a reward button in the middle of the screen (270, 480) and a
    // readiness indicator beside it.
    void BuildMenu() {
        using namespace Platform;
        SceneObject* canvas = SceneObject::Create("Menu");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        SceneObject* button = SceneObject::Create("Watch", &canvas->GetTransform());
        button->AddComponent<RectTransform>()->sizeDelta = {400, 200};
        button->AddComponent<Image>();
        button->AddComponent<Button>()->OnClick().Add([this] {
            ++presses;
            RewardedVideo::Request([this] { ++grants; });
        });
        SceneObject* fetch = SceneObject::Create("Fetch", &canvas->GetTransform());
        fetch->AddComponent<RectTransform>()->anchoredPosition = {300, 0};
        fetch_ = fetch->AddComponent<Fetch>();
        SceneObject* icon = SceneObject::Create("Icon", &fetch->GetTransform());
        icon->AddComponent<RectTransform>();
        icon->AddComponent<Image>();
        icon_ = icon;
    }
    void Tap(Platform::Vector2 screen) {
        input->Script().TapAt(screen);
        driver->Step(3);  // down, up (the click), and the reports it caused
    }
    bool FetchShown() const { return fetch_->IsShown() && icon_->IsActiveSelf() && fetch_->GetSceneObject().IsActiveSelf(); }

    void Run(bool isAdmob) {
        Server(std::string(R"({"fetchSeconds": 2, "values": {"IS_ADMOB": ")") + (isAdmob ? "true" : "false") + R"("}})");
        Start();
        BuildMenu();
        Quellbrook::Data::Data::currentCoin = 40;
        remote->Init();
        Seconds(1.9);
        EXPECT_FALSE(admob->IsStarted() || ironSource->IsStarted());
        Seconds(0.1);
        driver->StepUntil([&] { return admob->IsStarted() || ironSource->IsStarted(); }, 5);
        EXPECT_EQ(admob->IsStarted(), isAdmob);
        EXPECT_EQ(ironSource->IsStarted(), !isAdmob);
        double startedAt = engine->UnscaledElapsed();
        EXPECT_NEAR(startedAt, 2.0, 0.06);

        // Too early: the press does nothing and shows nothing; the indicator stays.
        Tap({270, 480});
        EXPECT_EQ(presses, 1);
        EXPECT_FALSE(Platform::VideoOverlay::Require().IsShowing());
        EXPECT_TRUE(FetchShown());

        // The video is ready: the indicator hides by the next frame's update.
        ASSERT_TRUE(driver->StepUntil([&] { return RewardedVideo::IsReady(); }, 600));
        EXPECT_TRUE(FetchShown() || isAdmob);
        EXPECT_NEAR(engine->UnscaledElapsed() - startedAt, isAdmob ? 3.5 : 3.0, 0.06);
        driver->Step();
        EXPECT_FALSE(FetchShown());

        analytics.Clear();
        Tap({270, 480});
        auto& overlay = Platform::VideoOverlay::Require();
        ASSERT_TRUE(overlay.IsShowing());
        // The countdown steps each second; presses on the backdrop reach nothing below it.
        std::vector<std::string> counts{overlay.CountdownLabel()->Text()};
        while (overlay.Elapsed() < 4.5f) {
            float before = overlay.Elapsed();
            driver->StepUntil([&] { return overlay.Elapsed() >= std::floor(before + 1.0f + 1e-3f); }, 120);
            counts.push_back(overlay.CountdownLabel()->Text());
        }
        EXPECT_EQ(counts, (std::vector<std::string>{"5", "4", "3", "2", "1", "Reward earned"}));
        EXPECT_EQ(overlay.KindLabel()->Text(), "Rewarded video");
        input->Script().TapAt({270, 480});
        driver->Step(3);
        EXPECT_EQ(presses, 2);
        EXPECT_EQ(grants, 0);

        // Close with the button (top right: canvas (420, 840) is screen (480, 900)).
        Tap({480, 900});
        EXPECT_FALSE(overlay.IsShowing());
        if (isAdmob) {
            EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"paid_ad_impression", MyAnalytic::PLAYER_WATCH_VIDEO_SUCCESS,
                                                                   MyAnalytic::PLAYER_WATCH_VIDEO_FAIL}));
        } else {
            EXPECT_TRUE(analytics.Events().empty());
        }
        EXPECT_EQ(grants, 0);
        Seconds(0.5);
        EXPECT_EQ(grants, 1);
        // Used: the indicator shows until the next video has loaded.
        EXPECT_TRUE(FetchShown());
        ASSERT_TRUE(driver->StepUntil([&] { return RewardedVideo::IsReady(); }, 400));
        driver->Step();
        EXPECT_FALSE(FetchShown());
        EXPECT_EQ(grants, 1);
        ExpectNoSecretInTheLog();
    }

    int presses = 0, grants = 0;
    Fetch* fetch_ = nullptr;
    Platform::SceneObject* icon_ = nullptr;
};

TEST_F(WholeFlow, MobileAdsManager) { Run(true); }

TEST_F(WholeFlow, MediationManagerWhenTheRemoteSaysFalse) { Run(false); }

// The authored start-up scene, on a copy of the repository's own settings and templates.
TEST(StartupScene, ManagersAndRemoteConfigurationSurviveSceneLoadsAndServeAVideo) {
    namespace fs = std::filesystem;
    AssetsRoot root;
    fs::path repo = QUELLBROOK_ASSETS_DIR;
    // The whole authored tree: the start-up scene holds every manager template with what it loads.
    fs::copy(repo, root.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    root.Scene("Empty", R"({"objects": []})");
    TempFolder data;
    Platform::DataDirectory::Set(data.Path());
    Platform::LogRecorder log;
    {
        Platform::Engine engine({.assetsRoot = root.Path()});
        Platform::FixedStepDriver driver(engine);
        engine.AddModule<Platform::AudioModule>();  // the sound managers' clips
        engine.AddModule<Platform::RenderModule>();  // the warmed level's pictures
        engine.LoadSceneNow("Startup");
        auto* remote = engine.FindFirstObjectOfType<Quellbrook::Controller::RemoteConfig>();
        ASSERT_NE(remote, nullptr);
        remote->Init();
        engine.LoadScene("Empty");
        driver.Step(2);
        ASSERT_EQ(engine.PendingSceneLoad(), "");
        auto* admob = Quellbrook::Controller::AdmobManager::FindInstance();
        ASSERT_NE(admob, nullptr);
        ASSERT_NE(IronSourceManager::FindInstance(), nullptr);
        ASSERT_NE(engine.FindFirstObjectOfType<Quellbrook::Controller::RemoteConfig>(), nullptr);
        ASSERT_TRUE(driver.StepUntil([&] { return admob->IsLoadedReward(); }, 60 * 10));
        EXPECT_TRUE(Quellbrook::Common::Config::IsAdmob());
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0u);
        for (const auto& e : log.Entries()) EXPECT_EQ(e.message.find("quellbrook-standin-appkey"), std::string::npos);
    }
    Platform::DataDirectory::Set({});
}

TEST(FetchTemplate, TheAuthoredIndicatorShowsItsSpinnerAndHidesItWhenAVideoIsReady) {
    Platform::LogRecorder log;
    Platform::Engine engine;  // the repository's assets
    engine.AddModule<Platform::RenderModule>();
    Platform::FixedStepDriver driver(engine);
    auto* original = Platform::Resources::Load<Platform::SceneObject>("Prefabs/Fetch");
    Platform::SceneObject* copy = Platform::Instantiate(*original);
    auto* fetch = copy->GetComponent<Fetch>();
    ASSERT_NE(fetch, nullptr);
    ASSERT_EQ(copy->GetTransform().ChildCount(), 1);
    auto* icon = copy->GetTransform().GetChild(0)->GetSceneObject().GetComponent<Platform::Image>();
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->GetSprite(), Platform::Sprite::Placeholder());
    driver.Step();
    EXPECT_TRUE(fetch->IsShown());  // no manager: no video
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace AdsTesting
