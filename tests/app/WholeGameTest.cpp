// The whole game headless, as the program sets it up: a new player from the loading bar
// through the menu into the first levels and back home, and a returning player through a
// key level into the chest room (once straight on, once with the process ended after the
// key), with taps through the scripted input, fixed steps, seeded random sources, ads that
// watch themselves, and the analytics, sounds and store writes recorded frame by frame. Each
// run is played twice and must log the same.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/DataController.h"
#include "game/flow/DataKey.h"
#include "game/level/LevelRoot.h"
#include "game/meta/PopupChess.h"
#include "game/screens/MenuController.h"
#include "game/services/RewardedVideo.h"
#include "tests/app/WholeGame.h"

using Quellbrook::Data::Data;
using Quellbrook::Data::DataController;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;

namespace WholeGameTest {
namespace {

bool Has(const std::vector<std::string>& log, const std::string& tail) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) {
        return l.size() >= tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0;
    });
}

// The level's order position under the root, -1 without an installed level.
int Installed(WholeGame& g) {
    auto* root = g.Manager().Root();
    return root != nullptr && root->LevelPrefab() != nullptr ? root->LevelIndex() : -1;
}

// Start-up to the menu (the bar's 1.5 s), the new player's language offer closed, and the
// start button into the first level.
void StartFromTheMenu(WholeGame& g) {
    ASSERT_TRUE(g.Until([&] { return g.Scene() == "GameMenu"; }, 3.0, "the menu after the bar"));
    g.Seconds(0.5);
    if (g.Shown(g.Factory().popupSelectLanguageHandler)) {
        g.Tap(g.Factory().popupSelectLanguageHandler, "Panel/Ok");
        g.Seconds(0.5);
    }
    EXPECT_FALSE(g.Shown(g.Factory().popupSelectLanguageHandler));
    g.Tap(Quellbrook::Controller::MenuController::Instance().GetSceneObject(), "StartPulse/Start");
    ASSERT_TRUE(g.Until([&] { return g.Playing(); }, 3.0, "the first level"));
}

// The win popup after a won level, and its next button once it has grown in.
void NextAfterTheWin(WholeGame& g, int nextIndex) {
    ASSERT_TRUE(g.Until([&] { return g.Shown(g.Factory().popupWinHandler); }, 3.0, "the win popup"));
    g.Seconds(1.5);
    g.Tap(g.Factory().popupWinHandler, "Panel/Next");
    ASSERT_TRUE(g.Until([&] { return g.Playing() && Installed(g) == nextIndex; }, 5.0, "the next level"));
    g.Seconds(1.0);
    EXPECT_FALSE(g.Shown(g.Factory().popupWinHandler));
}

// Level 2's wrong move: the lower pin first drops its lava onto the fish, and the lose
// popup comes up once its replay button has grown in.
void LoseLevelTwo(WholeGame& g) {
    g.Seconds(0.5);
    g.TapWorld({0.2f, 0.5f});
    EXPECT_TRUE(g.Until([&] { return g.Manager().State() == Quellbrook::EGameState::Lose; }, 10.0, "level 2 lost"));
    ASSERT_TRUE(g.Until([&] { return g.Shown(g.Factory().popupLoseHandler); }, 5.0, "the lose popup"));
    g.Seconds(1.5);
}

std::vector<std::string> NewPlayer() {
    WholeGame g;
    g.Launch();
    StartFromTheMenu(g);
    EXPECT_EQ(Installed(g), 0);

    // Level 1: the pin that lets the water down.
    g.Seconds(0.5);
    g.TapWorld({-1.2f, 0.0f});
    EXPECT_TRUE(g.Until([&] { return g.Manager().State() == Quellbrook::EGameState::Win; }, 20.0, "level 1 won"));
    NextAfterTheWin(g, 1);

    // Level 2 lost, replayed from the lose popup, lost again, skipped there with a video.
    LoseLevelTwo(g);
    g.Tap(g.Factory().popupLoseHandler, "Panel/Replay");
    EXPECT_TRUE(g.Until([&] { return g.Playing(); }, 3.0, "level 2 again"));
    EXPECT_EQ(Installed(g), 1);
    EXPECT_TRUE(g.Until([&] { return !g.Shown(g.Factory().popupLoseHandler); }, 2.0, "the lose popup gone"));
    LoseLevelTwo(g);
    EXPECT_TRUE(g.Until([] { return Quellbrook::Controller::RewardedVideo::IsReady(); }, 20.0, "a rewarded video"));
    g.Tap(g.Factory().popupLoseHandler, "Panel/Skip");
    EXPECT_TRUE(g.Until([&] { return g.Playing() && Installed(g) == 2; }, 12.0, "level 3 after the skip"));
    EXPECT_TRUE(g.Until([&] { return !g.Shown(g.Factory().popupLoseHandler); }, 2.0, "the lose popup gone"));
    g.Seconds(1.0);

    // Home.
    g.Tap(g.Manager().btnHome->GetSceneObject());
    EXPECT_TRUE(g.Until([&] { return g.Scene() == "GameMenu"; }, 3.0, "the menu"));
    g.Seconds(0.5);

    EXPECT_EQ(g.SavedInt(DataKey::CURRENT_LEVEL), 3);
    EXPECT_EQ(g.SavedInt(DataKey::CURRENT_LEVEL_INDEX), 2);
    EXPECT_EQ(g.SavedInt(DataKey::KEY_PROCESSINDEX), 2);
    EXPECT_EQ(g.SavedInt(DataKey::KEY_PRECENT), 20);
    EXPECT_EQ(g.SavedInt(DataKey::CURRENT_COIN), 350);
    g.Quit();
    return g.Log();
}

TEST(WholeGame, ANewPlayerWinsLevelOneLosesLevelTwoTwiceSkipsItAndGoesHomeFromLevelThree) {
    const std::vector<std::string> first = NewPlayer();
    auto line = [&] {
        std::string all;
        for (const auto& l : first) all += l + "\n";
        return all;
    };
    EXPECT_TRUE(Has(first, "scene GameMenu")) << line();
    EXPECT_TRUE(Has(first, "event PLAYER_CLICK_START LEVEL=level_1-level_1")) << line();
    EXPECT_TRUE(Has(first, "event complete_level_1_funnel")) << line();
    EXPECT_TRUE(Has(first, "event PLAYER_WIN LEVEL=level_1-level_1")) << line();
    EXPECT_TRUE(Has(first, "event PLAYER_START_LEVEL LEVEL=level_2-level_2")) << line();
    EXPECT_TRUE(Has(first, "event PLAYER_REPLAY LEVEL=level_2-level_2")) << line();
    EXPECT_EQ(std::count_if(first.begin(), first.end(),
                            [](const std::string& l) { return l.find("event PLAYER_LOSE LEVEL=level_2-level_2") != std::string::npos; }),
              2)
        << line();
    EXPECT_TRUE(Has(first, "event PLAYER_SKIP LEVEL=level_2-level_2")) << line();
    EXPECT_TRUE(Has(first, "save " + DataKey::CURRENT_LEVEL + " 3")) << line();
    EXPECT_EQ(NewPlayer(), first) << "a second run logs the same";
}

// A returning player: level counter 5 at index 4 of the ascending order, two keys, no longer new.
void Returning(WholeGame& g) {
    g.Seed([] {
        std::vector<int> order;
        for (int n = 1; n <= ScreensTest::ScreensFixture::AuthoredLevelCount(); ++n) order.push_back(n);
        Data::levelList = order;
        Data::currentLevel = 5;
        Data::currentLevelIndex = 4;
        DataController::SaveLevelList();
        DataController::SaveCurrentLevel();
        DataController::SaveCurrentLevelIndex();
        DataHander::isNewGame = false;
        DataHander::SaveNewGame();
        DataHander::SaveKeyChessValue(2);
    });
}

std::string KeyCounter(WholeGame& g) { return g.Manager().txtCurrentKey->Text(); }

// Level 5, a key level: its solution wins and the key flies in to complete the set.
void WinLevelFiveAndItsKey(WholeGame& g) {
    EXPECT_EQ(Installed(g), 4);
    EXPECT_EQ(KeyCounter(g), "2/3");
    g.Seconds(0.5);
    g.TapWorld({0.3f, 2.0f});
    g.Seconds(3.0);
    g.TapWorld({-0.3f, 0.4f});
    g.Seconds(3.0);
    g.TapWorld({0.3f, -1.3f});
    EXPECT_TRUE(g.Until([&] { return g.Manager().State() == Quellbrook::EGameState::Win; }, 20.0, "level 5 won"));
    EXPECT_TRUE(g.Until([&] { return KeyCounter(g) == "3/3"; }, 6.0, "the key in the counter"));
    g.Note("counter " + KeyCounter(g));
    EXPECT_EQ(g.SavedInt(DataKey::KEY_CURRENT_KEY_CHESS), 3) << "the full set stays stored until the room opens";
}

// Level 6: its solution wins, and this win opens the due chest room.
void WinLevelSixIntoTheRoom(WholeGame& g) {
    EXPECT_EQ(Installed(g), 5);
    g.Seconds(0.5);
    g.TapWorld({0.3f, 1.6f});
    g.Seconds(4.0);
    g.TapWorld({-0.2f, -1.0f});
    EXPECT_TRUE(g.Until([&] { return g.Manager().State() == Quellbrook::EGameState::Win; }, 20.0, "level 6 won"));
    EXPECT_TRUE(g.Until([&] { return g.Shown(g.Factory().popupChessHandler); }, 5.0, "the chest room"));
    g.Note("room shown");
}

// Nine chests by taps; the keys run out after the third and the sixth, and a video each
// brings three more. The prize is a skin on the new-skin popup, closed.
void OpenNineChests(WholeGame& g) {
    g.Seconds(1.0);
    auto& room = dynamic_cast<PopupChess&>(*g.Factory().popupChessHandler.Get());
    for (int i = 0; i < 9; ++i) {
        if (i == 3 || i == 6) {
            ASSERT_TRUE(room.btnGet->GetSceneObject().IsActiveSelf()) << i;
            ASSERT_TRUE(g.Until([] { return Quellbrook::Controller::RewardedVideo::IsReady(); }, 20.0, "a rewarded video"));
            g.Tap(g.Factory().popupChessHandler, "Panel/Get");
            ASSERT_TRUE(g.Until([&] { return room.currentKeyIndex == 3; }, 20.0, "three keys after the video"));
        }
        g.Tap(g.Factory().popupChessHandler, "Panel/Chests/Chest" + std::to_string(i));
        g.Seconds(0.5);
    }
    g.Seconds(3.0);
    EXPECT_EQ(room.clickValue, 9);
    ASSERT_TRUE(g.Until([&] { return g.Shown(g.Factory().popupNewSkinHandler); }, 5.0, "the new skin"));
    EXPECT_EQ(Data::currentPlayerID, room.skinGift.id);
    g.Note("new skin " + room.skinGift.id);
    g.Tap(g.Factory().popupNewSkinHandler, "Panel/Close");
    g.Seconds(1.0);
    EXPECT_EQ(g.SavedInt(DataKey::KEY_CURRENT_KEY_CHESS), 0);
}

std::vector<std::string> ReturningPlayer(bool restartAfterTheKey) {
    WholeGame g;
    Returning(g);
    g.Launch();
    StartFromTheMenu(g);
    WinLevelFiveAndItsKey(g);
    if (restartAfterTheKey) {
        // The process ends with the win popup up: progress and the full set are stored.
        g.Quit();
        g.Launch();
        StartFromTheMenu(g);
        EXPECT_EQ(KeyCounter(g), "0/3") << "the due room's set starts again";
    } else {
        NextAfterTheWin(g, 5);
    }
    WinLevelSixIntoTheRoom(g);
    if (!restartAfterTheKey) {
        OpenNineChests(g);
        // Back on the win popup under the room: next, then home from level 7.
        EXPECT_TRUE(g.Until([&] { return g.Shown(g.Factory().popupWinHandler); }, 3.0, "the win popup again"));
        NextAfterTheWin(g, 6);
        g.Tap(g.Manager().btnHome->GetSceneObject());
        EXPECT_TRUE(g.Until([&] { return g.Scene() == "GameMenu"; }, 3.0, "the menu"));
        g.Seconds(0.5);
        EXPECT_EQ(g.SavedInt(DataKey::CURRENT_LEVEL), 7);
        EXPECT_EQ(g.SavedInt(DataKey::CURRENT_LEVEL_INDEX), 6);
    }
    g.Quit();
    return g.Log();
}

TEST(WholeGame, AReturningPlayerWinsTheKeyLevelThenTheNextWinOpensTheRoomAndItsPrize) {
    const std::vector<std::string> first = ReturningPlayer(false);
    EXPECT_TRUE(Has(first, "event PLAYER_WIN LEVEL=level_5-level_5"));
    EXPECT_TRUE(Has(first, "counter 3/3"));
    EXPECT_TRUE(Has(first, "event PLAYER_WIN LEVEL=level_6-level_6"));
    EXPECT_TRUE(Has(first, "room shown"));
    EXPECT_EQ(ReturningPlayer(false), first) << "a second run logs the same";
}

TEST(WholeGame, AfterTheKeyTheProcessEndsAndTheNextWinAfterTheRestartOpensTheRoom) {
    const std::vector<std::string> first = ReturningPlayer(true);
    EXPECT_TRUE(Has(first, "room shown"));
    EXPECT_EQ(ReturningPlayer(true), first) << "a second run logs the same";
}

// What the README promises of the program's own loop: the smoke run reaches the menu, and
// --level N plays level N at once in the play scene.
TEST(WholeGame, TheSmokeRunReachesTheMenuAndLevelNStillPlaysThatLevel) {
    {
        WholeGame g;
        Quellbrook::App::ProgramOptions options;
        options.frames = 150;
        g.Launch(options);
        EXPECT_EQ(g.Program().Run(), 0);
        EXPECT_EQ(g.Scene(), "GameMenu");
    }
    {
        WholeGame g;
        Quellbrook::App::ProgramOptions options;
        options.frames = 30;
        options.level = 3;
        g.Launch(options);
        EXPECT_EQ(g.Program().Run(), 0);
        EXPECT_TRUE(g.Playing());
        ASSERT_NE(g.Manager().Root(), nullptr);
        EXPECT_EQ(Quellbrook::Data::Data::levelList, std::vector<int>{3});
        EXPECT_FALSE(g.Store().HasKey(DataKey::LEVEL_DATA)) << "the saved order is left as it is";
    }
}


// A rich label draws its "size"; one authored with only the plain label's "fontSize" was
// drawn at the default 36 (the play scene's caption came out at half its height).
TEST(AuthoredText, EveryRichLabelThatNamesAFontSizeNamesTheSameSize) {
    namespace fs = std::filesystem;
    std::vector<std::string> bad;
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j, const std::string& file) {
        if (j.is_object()) {
            const auto type = j.find("type");
            if (type != j.end() && *type == "Platform.UI.RichLabel" && j.contains("fields")) {
                const auto& f = j["fields"];
                if (f.contains("fontSize") && (!f.contains("size") || f["size"] != f["fontSize"])) bad.push_back(file);
            }
            for (const auto& [k, v] : j.items()) walk(v, file);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v, file);
        }
    };
    for (const auto& e : fs::recursive_directory_iterator(QUELLBROOK_ASSETS_DIR)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (!j.is_discarded()) walk(j, e.path().string());
    }
    EXPECT_EQ(bad, std::vector<std::string>{});
}

}  // namespace
}  // namespace WholeGameTest
