#pragma once
// A headless game screen at 1/60 s frames: the managers and the popup factory from the game's
// own templates over the game's assets (or a copy whose tunables a test sets), a memory store,
// the settings on, and helpers that tap a control where it is drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/screens/GamePopup.h"
#include "game/services/AudioManager.h"
#include "game/services/IronSourceManager.h"
#include "game/services/RewardedVideo.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Assets.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/localization/Localization.h"
#include "platform/render/RenderModule.h"
#include "platform/services/ExternalLinks.h"
#include "platform/services/VideoOverlay.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "tests/platform/store/TempFolder.h"

namespace ScreensTest {

namespace fs = std::filesystem;

class ScreensFixture : public ::testing::Test {
public:
    void SetUp() override {
        store_ = std::make_shared<Platform::MemoryStore>();
        Platform::Prefs::Use(store_);
        Platform::ExternalLinks::ClearRecord();
        NewProcess();
    }
    void TearDown() override {
        Stop();
        Platform::Prefs::Use(nullptr);
    }

    // The saved values as a new process reads them (settings default on).
    static void NewProcess() {
        Quellbrook::Data::Data::Reset();
        Quellbrook::Data::DataHander::Reset();
        Quellbrook::Data::DataHander::LoadAudioStatus();
        Quellbrook::Data::DataHander::LoadMuzicStatus();
        Quellbrook::Data::DataHander::LoadVibrateStatus();
    }

    // How many levels the game ships: level_1.json up to the first number missing.
    static int AuthoredLevelCount() {
        const fs::path levels = fs::path(QUELLBROOK_ASSETS_DIR) / "addressables";
        int n = 0;
        while (fs::exists(levels / ("level_" + std::to_string(n + 1) + ".json"))) ++n;
        return n;
    }

    // A copy of the game's assets in which the tunables say `maxLevel`.
    fs::path AssetsWithMaxLevel(int maxLevel) {
        const fs::path game = QUELLBROOK_ASSETS_DIR;
        for (const auto& e : fs::directory_iterator(game))
            if (e.path().filename() != "resources") fs::create_directory_symlink(e.path(), copy_.Path() / e.path().filename());
        fs::create_directories(copy_.Path() / "resources");
        for (const auto& e : fs::directory_iterator(game / "resources"))
            if (e.path().filename() != "Config.json") {
                if (e.is_directory()) fs::create_directory_symlink(e.path(), copy_.Path() / "resources" / e.path().filename());
                else fs::create_symlink(e.path(), copy_.Path() / "resources" / e.path().filename());
            }
        WriteFile(copy_.Path() / "resources/Config.json",
                  R"({"type": "Quellbrook.Common.Config", "fields": {"maxLevel": )" + std::to_string(maxLevel) + "}}");
        return copy_.Path();
    }

    // With `managers`, the managers and the popup factory the start-up and menu scenes would
    // have left; without, the process starts bare, as the program does.
    void Start(const fs::path& assets = {}, Platform::RenderOptions render = {}, bool managers = true) {
        Platform::EngineOptions options;
        options.assetsRoot = assets;
        engine_ = std::make_unique<Platform::Engine>(options);
        render_ = &engine_->AddModule<Platform::RenderModule>(render);
        input_ = &engine_->AddModule<Platform::InputModule>();
        engine_->AddModule<Platform::EventSystem>();
        engine_->AddModule<Platform::AudioModule>();
        driver_.emplace(*engine_, 1.0 / 60.0);
        if (!managers) return;
        Platform::Instantiate(*Platform::Resources::Load<Platform::SceneObject>("Prefabs/Managers"));
        Platform::Instantiate(*Platform::Resources::Load<Platform::SceneObject>("Prefabs/GamePopup"));
        driver_->Step();
    }
    void Stop() {
        driver_.reset();
        engine_.reset();
    }

    Quellbrook::UI::GamePopup& Factory() { return Quellbrook::UI::GamePopup::Instance(); }
    Platform::AudioRecorder& Recorder() { return Platform::AudioModule::Require().Recorder(); }
    Platform::ScriptedInput& Script() { return input_->Script(); }

    // The mediation manager started with its stand-in: a watched video ends by itself and
    // earns; waits until one is ready.
    void VideosReady() {
        Platform::Instantiate(*Platform::Resources::Load<Platform::SceneObject>("Prefabs/AdManagers"));
        driver_->Step();
        IronSourceManager::Instance().Init();
        Platform::VideoOverlay::Require().SetUnattended(Platform::UnattendedViewer::Watch);
        ASSERT_TRUE(driver_->StepUntil([] { return Quellbrook::Controller::RewardedVideo::IsReady(); }, 60 * 10));
    }

    // Enough frames for a popup to open or close (0.25 s of animation and more).
    void Settle() {
        for (int i = 0; i < 30; ++i) driver_->Step();
    }
    // Where a control is drawn on the screen.
    static Platform::Vector2 ScreenOf(Platform::SceneObject& o) {
        auto* r = o.GetComponent<Platform::RectTransform>();
        Platform::Vector3 corners[4];
        r->GetWorldCorners(corners);
        Platform::Vector3 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, 0};
        return Platform::RectTransformUtility::WorldToScreenPoint(nullptr, centre);
    }
    // The object at `path` under `root` ("Panel/Music"); null when there is none.
    static Platform::SceneObject* Child(Platform::SceneObject& root, const std::string& path) {
        Platform::Transform* t = &root.GetTransform();
        size_t from = 0;
        while (t != nullptr && from <= path.size()) {
            size_t to = path.find('/', from);
            if (to == std::string::npos) to = path.size();
            t = t->Find(std::string_view(path).substr(from, to - from));
            from = to + 1;
        }
        return t ? &t->GetSceneObject() : nullptr;
    }
    // Taps the control at `path` under `root` and lets the screen settle.
    void Tap(Platform::SceneObject& root, const std::string& path) {
        Platform::SceneObject* o = Child(root, path);
        ASSERT_NE(o, nullptr) << path;
        Script().TapAt(ScreenOf(*o));
        driver_->StepUntil([&] { return Script().Done(); }, 1000);
        Settle();
    }

    std::shared_ptr<Platform::MemoryStore> store_;
    std::unique_ptr<Platform::Engine> engine_;
    Platform::InputModule* input_ = nullptr;
    Platform::RenderModule* render_ = nullptr;
    std::optional<Platform::FixedStepDriver> driver_;
    TempFolder copy_;
};

}  // namespace ScreensTest
