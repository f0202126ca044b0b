// The start-up scene headless at 1/60 s: the saved data read before anything starts, the
// process settings, the warm-up of the next level and the repair of a damaged order, the
// loading bar's label and the menu opening when the bar is full.
#include <algorithm>
#include <string>
#include <vector>

#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataKey.h"
#include "game/flow/Launcher.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace ScreensTest;
using Ombrevale::Startup::Launcher;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataController;
using Quellbrook::Data::DataKey;

namespace StartupTesting {

// Reads the percent label after the frame's tweens, so the frame whose end opens the menu is
// seen too.
class PercentProbe : public Platform::Component {
public:
    // Points at a local vector of RunToMenu and is null outside that run, so a probe that is still
    // alive then records nothing.
    static inline std::vector<std::string>* shown = nullptr;
    void OnLateUpdate() override {
        if (shown == nullptr) return;
        // Looks on its own object, so the probe must be added to the one that holds the Launcher.
        if (Launcher* l = GetSceneObject().GetComponent<Launcher>()) shown->push_back(l->txtPercent->Text());
    }
    static void Describe(Platform::TypeBuilder<PercentProbe>&) {}
};

}  // namespace StartupTesting

PLATFORM_REGISTER_TYPE(StartupTesting::PercentProbe, "Test.PercentProbe")

namespace {

using StartupTesting::PercentProbe;

class Startup : public ScreensFixture {
public:
    // Saves through the real save methods and then clears both fields, so a test that later sees
    // the order or index must have loaded it.
    void SaveOrder(const std::vector<int>& order, int index) {
        Data::levelList = order;
        DataController::SaveLevelList();
        Data::currentLevelIndex = index;
        DataController::SaveCurrentLevelIndex();
        Data::levelList.reset();
        Data::currentLevelIndex = 0;
    }
    std::vector<int> SavedOrder() {
        // A load with an absent or unreadable entry leaves the list as it is. Without this reset,
        // an order still in memory would be mistaken for the saved one.
        Data::levelList.reset();
        DataController::LoadLevelList();
        return Data::levelList.value_or(std::vector<int>{});
    }
    // Takes a copy, so orders can be compared by their entries when a shuffle makes the sequence
    // unpredictable.
    static std::vector<int> Sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    // Level numbers start at 1, so this is the complete set for n levels; n = 0 gives an empty
    // list.
    static std::vector<int> Range(int n) {
        std::vector<int> v;
        for (int i = 1; i <= n; ++i) v.push_back(i);
        return v;
    }
    // The percent label of every frame until the menu is the active scene.
    std::vector<std::string> RunToMenu(int maxFrames = 400) {
        std::vector<std::string> shown;
        // EXPECT rather than ASSERT, because the fatal form works just in functions that return
        // void.
        EXPECT_TRUE(engine_->LoadSceneNow("Startup"));
        // The probe joins after the load and before the first step, so the first recorded label is
        // that of the first stepped frame.
        engine_->FindFirstObjectOfType<Launcher>()->GetSceneObject().AddComponent<PercentProbe>();
        PercentProbe::shown = &shown;
        // The frame limit ends the loop if the menu never opens. Callers must therefore check the
        // active scene themselves.
        for (int i = 0; i < maxFrames && engine_->ActiveScene().Name() != "GameMenu"; ++i) driver_->Step();
        // Cleared before the vector leaves this function, so the static pointer does not outlive
        // what it points to.
        PercentProbe::shown = nullptr;
        return shown;
    }
};

TEST_F(Startup, BarCountsWholePercentsUpToTheMenu) {
    Start();
    // Both settings are first given the opposite of what is expected at the end, so the final
    // checks prove that start-up changed them.
    Platform::Input::SetMultiTouchEnabled(true);
    engine_->SetTargetFrameRate(30);
    std::vector<std::string> shown = RunToMenu();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "0%");
    EXPECT_EQ(shown.back(), "100%");
    // Below the lowest possible label, so an opening 0% passes the check that the percent never
    // falls.
    int last = -1;
    for (const std::string& s : shown) {
        ASSERT_TRUE(s.size() >= 2 && s.back() == '%') << s;
        int v = std::stoi(s.substr(0, s.size() - 1));
        // Rejects anything but a plain whole number: stoi reads 7 from both "07" and "7.5", and
        // neither matches when written out again.
        EXPECT_EQ(std::to_string(v) + "%", s);
        EXPECT_GE(v, last) << "the percent went down";
        last = v;
    }
    // 1.5 s at 60 frames a second, give or take the frame that starts the bar and the
    // frame whose end loads the menu.
    EXPECT_GE(shown.size(), 89u);
    EXPECT_LE(shown.size(), 93u);
    EXPECT_EQ(engine_->ActiveScene().Name(), "GameMenu");
    EXPECT_FALSE(Platform::Input::MultiTouchEnabled());
    EXPECT_EQ(engine_->TargetFrameRate(), 60);
}

TEST_F(Startup, SavedDataIsInBeforeTheLauncherStarts) {
    Platform::Prefs::SetInt(DataKey::CURRENT_LEVEL, 7);
    // Indexes count from 0 and levels from 1. Index 1 of {3, 1, 2} is level 1, while reading from
    // the start of the order would warm level 3.
    SaveOrder({3, 1, 2}, 1);
    Start();
    ASSERT_TRUE(engine_->LoadSceneNow("Startup"));
    // Checked before a single step is made, so the values must have been read during the scene
    // load itself.
    EXPECT_EQ(Data::currentLevel, 7);
    EXPECT_EQ(Data::currentLevelIndex, 1);
    driver_->StepUntil([&] { return engine_->GetAssets().IsLoaded("level_1"); }, 60);
    EXPECT_TRUE(engine_->GetAssets().IsLoaded("level_1"));  // order entry 1 at index 1
    EXPECT_FALSE(engine_->GetAssets().IsLoaded("level_3"));
}

TEST_F(Startup, WarmUpPicksTheNextLevelOrReshuffles) {
    // Taken from the game's own assets, so the cases still hold when levels are added.
    const int levels = AuthoredLevelCount();
    const struct Case {
        const char* name;
        int maxLevel;
        std::vector<int> order;  // empty: none saved
        int index;
        int warmed;  // 0: none, the order reshuffled
        // An index equal to the order's length means that it has been played through: the order is
        // shuffled, the index goes back to 0 and no level is warmed. In the last case 120 levels
        // exist but the saved 100 entries stay 100; the shuffle does not add the new levels.
        int savedIndex;
    } cases[] = {
        {"no order: level 1, nothing saved", levels, {}, 0, 1, 0},
        {"index within the order", levels, {4, 9, 2}, 1, 9, 1},
        {"index N of N", levels, Range(levels), levels, 0, 0},
        {"100 of 120 after an update", 120, Range(100), 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_->DeleteAll();
        NewProcess();
        if (!c.order.empty()) SaveOrder(c.order, c.index);
        // An empty path stands for the game's own assets; other cases need a set with a different
        // level count.
        Start(c.maxLevel == levels ? fs::path{} : AssetsWithMaxLevel(c.maxLevel));
        DataController::LoadLevelList();
        DataController::LoadCurrentLevelIndex();
        EXPECT_EQ(Launcher::LevelToWarm(), c.warmed);
        // -7 is a default that no case saves, so it tells an absent index from a stored 0.
        EXPECT_EQ(Platform::Prefs::GetInt(DataKey::CURRENT_LEVEL_INDEX, -7), c.order.empty() ? -7 : c.savedIndex);
        if (c.order.empty()) {
            EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::LEVEL_DATA));
        } else {
            // Read back from the store, which shows that the shuffled order was saved and not just
            // changed in memory.
            EXPECT_EQ(Sorted(SavedOrder()), Sorted(c.order));  // same entries, none added
        }
        Stop();
    }
}

TEST_F(Startup, DamagedOrderIsRebuiltAndABadIndexReset) {
    const int levels = AuthoredLevelCount();
    const struct Case {
        const char* name;
        std::vector<int> order;
        int index;
        bool rebuilt;
        int savedIndex;
    } cases[] = {
        {"entry above the level count", {1, 2, levels + 1}, 1, true, 0},
        {"entry 0", {0, 1}, 1, true, 0},
        {"more entries than levels", Range(levels + 1), 3, true, 0},
        {"negative index", {2, 1}, -4, false, 0},
        {"shorter valid order is kept", {3, 1, 2}, 2, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store_->DeleteAll();
        NewProcess();
        SaveOrder(c.order, c.index);
        // Taken before LevelToWarm can replace the entry. The warning must quote this text, so the
        // lost order can still be found in the log.
        const std::string stored = Platform::Prefs::GetString(DataKey::LEVEL_DATA);
        Start();
        DataController::LoadLevelList();
        DataController::LoadCurrentLevelIndex();
        // Starts after the two loads, so the messages it holds come from LevelToWarm.
        Platform::LogRecorder log;
        Launcher::LevelToWarm();
        EXPECT_EQ(log.Contains(Platform::LogLevel::Warning, stored), c.rebuilt);
        EXPECT_EQ(Platform::Prefs::GetInt(DataKey::CURRENT_LEVEL_INDEX), c.savedIndex);
        // A rebuilt order must hold each level once, in whatever sequence.
        EXPECT_EQ(Sorted(SavedOrder()), c.rebuilt ? Range(levels) : Sorted(c.order));
        Stop();
    }
}

TEST_F(Startup, AFailedWarmUpIsLoggedAndTheMenuStillOpens) {
    const int missing = AuthoredLevelCount() + 1;  // one past the game's last level
    SaveOrder({missing}, 0);
    // Raising the level count makes the order valid although that level has no asset. With the
    // real count the entry would be out of range, the order would be rebuilt and the warm-up would
    // not fail.
    Start(AssetsWithMaxLevel(missing));
    Platform::LogRecorder log;
    std::vector<std::string> shown = RunToMenu();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "level_" + std::to_string(missing)));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "100%");
    EXPECT_EQ(engine_->ActiveScene().Name(), "GameMenu");
}

}  // namespace
