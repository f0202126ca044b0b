#pragma once
// The real program for whole-game tests: set up by the same Program as main, on the game's
// own assets, with a store that records its writes, a still wall clock, seeded random
// sources and ads that watch themselves to the end. Frames are fixed 1/60 s steps; every
// step notes what it sent, played, saved and changed in a frame-stamped log, so two runs
// of one script can be compared line by line. Taps go through the scripted input at the
// controls' screen points.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/Program.h"
#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/Gamemanager.h"
#include "game/flow/StartupLoad.h"
#include "game/screens/GamePopup.h"
#include "kits/common/Random.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Clock.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/Scene.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/services/Analytics.h"
#include "platform/store/DataDirectory.h"
#include "tests/game/flow/SavedDataFixture.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/platform/store/TempFolder.h"

namespace WholeGameTest {

using Quellbrook::Controller::Gamemanager;
using Popup = Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler>;

class WholeGame {
public:
    WholeGame() {
        Platform::Clock::Set(clock_);
        Platform::DataDirectory::Set(data_.Path());
    }
    ~WholeGame() {
        Quit();
        Platform::Clock::Reset();
        Platform::DataDirectory::Set({});
    }

    // A new process on the same saved data: the holders start afresh, the random source
    // from its seed, and the program loads the start-up scene.
    void Launch(Quellbrook::App::ProgramOptions options = {}) {
        Quit();
        Quellbrook::Data::Data::Reset();
        Quellbrook::Data::DataHander::Reset();
        Quellbrook::Data::StartupLoad::Reset();
        Velmo::Common::Rand::ThreadSafe().Reinitialise(20261227);
        Platform::EngineRandom::InitState(20261227);
        options.headless = options.headless || !windowed_;
        options.soundDevice = false;
        options.systemLinks = false;
        options.adViewer = Platform::UnattendedViewer::Watch;
        options.store = store_;
        options.dataDir = data_.Path().string();
        program_ = std::make_unique<Quellbrook::App::Program>(std::move(options));
        driver_.emplace(Engine(), 1.0 / 60.0);
        played_ = 0;
        journal_ = store_->journal.size();
        scene_.clear();
        ASSERT_TRUE(program_->Start());
        Note("launch");
    }
    void Quit() {
        if (!program_) return;
        driver_.reset();
        program_.reset();
        Note("quit");
    }
    void SetWindowed(bool windowed) { windowed_ = windowed; }
    // Writes saved data before the first launch through the game's own savers.
    void Seed(const std::function<void()>& save) {
        Platform::Prefs::Use(store_);
        save();
        Platform::Prefs::Use(nullptr);
        journal_ = store_->journal.size();
    }

    Quellbrook::App::Program& Program() { return *program_; }
    Platform::Engine& Engine() { return program_->GetEngine(); }
    Platform::FixedStepDriver& Driver() { return *driver_; }
    Platform::ScriptedInput& Script() { return Engine().FindModule<Platform::InputModule>()->Script(); }
    RecordingStore& Store() { return *store_; }
    const std::vector<std::string>& Log() const { return log_; }
    std::string Scene() { return Engine().ActiveScene().Name(); }
    Quellbrook::UI::GamePopup& Factory() { return Quellbrook::UI::GamePopup::Instance(); }
    Gamemanager& Manager() { return Gamemanager::Instance(); }

    // One frame, and what it did into the log.
    void Step() {
        driver_->Step();
        ++frame_;
        Record();
    }
    void Seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60.0 + 0.5); i < n; ++i) Step();
    }
    // Steps until `done`; false (and a note) when it did not happen within `seconds`.
    bool Until(const std::function<bool()>& done, double seconds, const std::string& what) {
        for (int i = 0, n = static_cast<int>(seconds * 60.0); i < n; ++i) {
            if (done()) return true;
            Step();
        }
        if (done()) return true;
        ADD_FAILURE() << "not within " << seconds << " s: " << what;
        return false;
    }
    bool Shown(const Popup& h) { return h.Get() != nullptr && h->ThisSceneObject().IsActiveSelf(); }
    bool Playing() {
        Gamemanager* gm = Gamemanager::FindInstance();
        return Scene() == "GamePlay" && gm != nullptr && gm->State() == Quellbrook::EGameState::Play;
    }

    // Taps a screen point and lets the taps' frames run.
    void TapScreen(Platform::Vector2 p) {
        Script().TapAt(p);
        while (!Script().Done()) Step();
        Step();
    }
    void Tap(Platform::SceneObject& o) { TapScreen(ScreensTest::ScreensFixture::ScreenOf(o)); }
    void Tap(Platform::SceneObject& root, const std::string& path) {
        Platform::SceneObject* o = ScreensTest::ScreensFixture::Child(root, path);
        ASSERT_NE(o, nullptr) << path;
        Note("tap " + path);
        Tap(*o);
    }
    void Tap(const Popup& h, const std::string& path) {
        ASSERT_TRUE(Shown(h)) << path;
        Tap(h->ThisSceneObject(), path);
    }
    // A tap on a level's world point, where the camera shows it.
    void TapWorld(Platform::Vector2 world) {
        Platform::Vector3 s = Platform::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        Note("tap level");
        TapScreen({s.x, s.y});
    }
    void Note(const std::string& what) { log_.push_back(std::to_string(frame_) + " " + what); }

    // The saved whole number under `key`, or nullopt.
    std::optional<int> SavedInt(const std::string& key) const { return store_->Int(key); }

private:
    void Record() {
        for (const auto& e : analytics_.Events()) {
            std::string line = "event " + e.name;
            for (const auto& p : e.parameters)
                line += " " + p.name + "=" +
                        (std::holds_alternative<std::string>(p.value) ? std::get<std::string>(p.value)
                                                                       : std::to_string(std::get<std::int64_t>(p.value)));
            Note(line);
        }
        analytics_.Clear();
        if (auto* audio = Engine().FindModule<Platform::AudioModule>()) {
            const std::vector<std::string> played = audio->Recorder().Played();
            for (size_t i = played_; i < played.size(); ++i) Note("sound " + played[i]);
            played_ = played.size();
        }
        for (size_t i = journal_; i < store_->journal.size(); ++i) {
            const std::string& j = store_->journal[i];
            if (j.rfind("set ", 0) != 0) continue;
            const std::string key = j.substr(4);
            auto it = store_->entries.find(key);
            std::string value = "?";
            if (it != store_->entries.end())
                value = std::holds_alternative<int>(it->second) ? std::to_string(std::get<int>(it->second)) : std::get<std::string>(it->second);
            Note("save " + key + " " + value);
        }
        journal_ = store_->journal.size();
        if (const std::string s = Scene(); s != scene_) {
            scene_ = s;
            Note("scene " + s);
        }
        Gamemanager* gm = Scene() == "GamePlay" ? Gamemanager::FindInstance() : nullptr;
        const int state = gm != nullptr ? static_cast<int>(gm->State()) : -1;
        if (state != state_) {
            state_ = state;
            if (state >= 0) Note("state " + std::to_string(state));
        }
    }

    std::shared_ptr<RecordingStore> store_ = std::make_shared<RecordingStore>();
    std::shared_ptr<Platform::FakeClock> clock_ = std::make_shared<Platform::FakeClock>(Platform::DateTime(2026, 12, 27, 9, 30, 0));
    TempFolder data_;
    Platform::AnalyticsRecorder analytics_;
    std::unique_ptr<Quellbrook::App::Program> program_;
    std::optional<Platform::FixedStepDriver> driver_;
    std::vector<std::string> log_;
    long frame_ = 0;
    size_t played_ = 0;
    size_t journal_ = 0;
    std::string scene_;
    int state_ = -1;
    bool windowed_ = false;
};

}  // namespace WholeGameTest
