/*
 * Gives engine tests a private assets folder, an engine with a driver of 0.25 s steps, and a
 * component that writes down which handlers ran. A test first writes its files, then calls
 * StartEngine, builds objects with probes, steps, and compares the notes it takes with TakeCalls.
 * The list of notes and the switch for per-frame notes are shared by all probes, so SetUp resets
 * both.
 */
#pragma once
// Shared test fixture: one engine per test over a temporary assets folder, a recording
// component and a fixed-step driver.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/TypeBuilder.h"

namespace CoreTest {

// Every handler call of every Probe, as "<object>:<handler>".
inline std::vector<std::string>& Calls() {
    // A local static in an inline function is one object for the whole program, so probes and
    // tests in different source files share the same list.
    static std::vector<std::string> calls;
    return calls;
}

class Probe : public Platform::Component {
public:
    std::string label;  // authored; defaults to the object's name
    int value = 0;      // authored
    int counter = 0;    // run-time
    Platform::Ref<Platform::SceneObject> other;  // authored reference
    Platform::Ref<Probe> peer;                   // authored reference

    // Only fields named here can be filled from a template; counter is left out because it belongs
    // to the run.
    static void Describe(Platform::TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label).Field("value", &Probe::value).Field("other", &Probe::other).Field("peer", &Probe::peer);
    }
    std::string Who() const { return label.empty() ? GetSceneObject().Name() : label; }
    void Note(const char* what) { Calls().push_back(Who() + ":" + what); }

    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnUpdate() override {
        // Counted even when notes are off, so a test can check the number of updates without a
        // long list of calls.
        ++counter;
        if (recordUpdates) Note("Update");
    }
    void OnLateUpdate() override {
        if (recordUpdates) Note("LateUpdate");
    }
    void OnPhysicsStep() override {
        if (recordUpdates) Note("PhysicsStep");
    }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

    // Off by default, because a note per step would bury the life-cycle calls that tests compare.
    static inline bool recordUpdates = false;
};

class CoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Calls().clear();
        Probe::recordUpdates = false;
        // The process id and test name keep test processes that run side by side out of each
        // other's folders. Remains of an earlier run under the same name are deleted first.
        root_ = std::filesystem::temp_directory_path() /
                ("qb-core-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "resources");
        std::filesystem::create_directories(root_ / "addressables");
        std::filesystem::create_directories(root_ / "settings");
        Write("settings/Layers.json", R"({"layers": {"0": "Default", "8": "Water", "9": "Death"}})");
    }
    void TearDown() override {
        // The driver refers to the engine, and the engine to the folder, so they go in that order.
        driver_.reset();
        engine_.reset();
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((root_ / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk when the
        // method returns. Binary mode keeps line ends as given.
        std::ofstream(root_ / rel, std::ios::binary) << text;
    }
    // Kept apart from SetUp so that a test can write its assets before the engine exists.
    Platform::Engine& StartEngine() {
        engine_ = std::make_unique<Platform::Engine>(Platform::EngineOptions{root_});
        driver_ = std::make_unique<Platform::FixedStepDriver>(*engine_, 0.25);
        return *engine_;
    }
    // Needs StartEngine first, as driver_ is null until then.
    void Step(int n = 1) { driver_->Step(n); }
    // Empties the list too, so the next call returns only what happened since this one.
    std::vector<std::string> TakeCalls() {
        auto c = Calls();
        Calls().clear();
        return c;
    }

    std::filesystem::path root_;
    std::unique_ptr<Platform::Engine> engine_;
    std::unique_ptr<Platform::FixedStepDriver> driver_;
};

}  // namespace CoreTest
