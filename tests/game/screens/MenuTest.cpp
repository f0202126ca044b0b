// The main menu on its authored scene, headless at 1/60 s: the version number rule and the
// update check, the language offer to a new player, the tap hint, the daily badge and the
// level label, the start and leaderboard events; the coin counter's count; the small screen
// components (tabs, canvas match by aspect, pulse, scrolling background); the logo and the
// community button bound by the scene.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/DataKey.h"
#include "game/screens/MenuController.h"
#include "game/screens/MenuTab.h"
#include "game/screens/ReszieUI.h"
#include "game/screens/Scale.h"
#include "game/screens/ScoreDisplay.h"
#include "game/screens/ScrollBackGround.h"
#include "game/services/Links.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Analytics.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RichLabel.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace ScreensTest;
using Platform::AnalyticsParameter;
using Quellbrook::Controller::MenuController;
using Quellbrook::Controller::ScoreDisplay;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;

namespace {

class Menu : public ScreensFixture {
public:
    // The menu scene after its first frame; a player past the language offer unless told.
    MenuController& OpenMenu() {
        // The scene load below is checked with EXPECT because ASSERT returns without a value,
        // which a function that returns a reference can't do.
        Start();
        EXPECT_TRUE(engine_->LoadSceneNow("GameMenu"));
        driver_->Step();
        return MenuController::Instance();
    }
    static std::string LevelText(MenuController& m) {
        // The label's wording is read from the localised term on the same object, where the level
        // is filled in as a parameter.
        return m.txtLevel->GetSceneObject().GetComponent<Platform::LocalizedTerm>()->Text();
    }
    static std::string CoinText() {
        return ScoreDisplay::Instance().GetSceneObject().GetComponentInChildren<Platform::RichLabel>()->Text();
    }
    // Sets static data that the menu reads, so most tests call it before OpenMenu. It also clears
    // the new-game flag; a test that wants the language offer has to set the flag again
    // afterwards.
    static void Player(int level, int coins = 250) {
        Data::currentLevel = level;
        Data::currentCoin = coins;
        DataHander::isNewGame = false;
    }
};

}  // namespace

TEST(MenuVersion, DotsAreDroppedAndTheRestReadAsOneNumber) {
    // Blanks around the number and a single leading sign are accepted: " 1.2.3 " gives 123 and
    // "-1.2" gives -12. A letter, a blank inside, a second sign, no digits at all or a value
    // outside int gives 0. Both int limits are covered: 2147483647 is kept and one more gives 0.
    // The lowest int is written as a subtraction because 2147483648 is no int literal.
    const struct {
        const char* text;
        int number;
    } cases[] = {{"1.0.0", 100},     {"1.9.0", 190},          {"2.0", 20},  {" 1.2.3 ", 123},
                 {"+1.2", 12},       {"-1.2", -12},           {"1.a", 0},   {"", 0},
                 {"1 .2", 0},        {"2.147.483.647", 2147483647}, {"2.147.483.648", 0}, {"+-1", 0},
                 {"\t7.1\n", 71},    {"-2.147.483.648", -2147483647 - 1}, {"...", 0}, {"+", 0}};
    for (const auto& c : cases) EXPECT_EQ(MenuController::ConvertVersion(c.text), c.number) << '"' << c.text << '"';
}

// The dots drop out before comparing, so the application counts as 100. "1.0.1" is 101 and prompts
// unless 101 was dismissed; "1.0.2" is 102 and prompts although 101 was dismissed, which also
// resets the flag to "False". "1.0.0" is equal, "0.9" is 9 and "abc" is 0, so none of these
// prompt.
TEST_F(Menu, UpdatePromptOnlyForANewerVersionNotDismissed) {
    // The application is "1.0.0".
    const struct {
        const char* remote;
        // An empty optional leaves the key out of the store, which is a different start from a
        // stored 0.
        std::optional<int> dismissed;
        std::optional<std::string> flag;
        bool prompt;
        // Empty means that the key must still be absent afterwards: a check that finds nothing
        // newer may not write the flag.
        std::optional<std::string> flagAfter;
    } cases[] = {
        {"1.0.1", 0, "False", true, "False"},
        {"1.0.1", 101, "True", false, "True"},
        {"1.0.2", 101, "True", true, "False"},
        {"1.0.0", 101, "True", false, "True"},
        {"abc", 0, std::nullopt, false, std::nullopt},
        {"0.9", std::nullopt, std::nullopt, false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote);
        // The stored values have to be in place before the new process starts, and the static data
        // is set after it, just before the menu runs its check.
        store_->DeleteAll();
        if (c.dismissed) Platform::Prefs::SetInt(DataKey::KEY_STATUS_UPDATE, *c.dismissed);
        if (c.flag) Platform::Prefs::SetString(DataKey::KEY_VERSION_DONT_UPDATE, *c.flag);
        NewProcess();
        Player(3);
        DataHander::version_app = c.remote;
        // Sentinels: a check that reads nothing leaves them.
        DataHander::versionDontUpdate = 555;
        DataHander::isDontShowUpdate = true;
        OpenMenu();
        EXPECT_EQ(Factory().popupUpdateHandler.Get() != nullptr, c.prompt);
        // Applies to the "1.0.0" and "0.9" rows, which aren't newer than the application: the
        // stored version must not even be read. The dismissed "1.0.1" row is left out because the
        // check has to read 101 to find it dismissed.
        if (!c.prompt && (!c.dismissed || std::string(c.remote) == "1.0.0")) EXPECT_EQ(DataHander::versionDontUpdate, 555);
        if (c.flagAfter) EXPECT_EQ(Platform::Prefs::GetString(DataKey::KEY_VERSION_DONT_UPDATE), *c.flagAfter);
        else EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::KEY_VERSION_DONT_UPDATE));
        Stop();
    }
}

TEST_F(Menu, ANewPlayerGetsTheLanguageChoiceAboveThePrompt) {
    Player(1);
    // Set after Player, which clears the flag.
    DataHander::isNewGame = true;
    DataHander::version_app = "1.0.1";
    OpenMenu();
    ASSERT_NE(Factory().popupUpdateHandler.Get(), nullptr);
    ASSERT_NE(Factory().popupSelectLanguageHandler.Get(), nullptr);
    EXPECT_EQ(Factory().popupUpdateHandler->Canvas()->SortingOrder(), 10);
    // The orders 10 and 20 show the sequence as well as the stacking: the update prompt was opened
    // first and the language choice on top of it.
    EXPECT_EQ(Factory().popupSelectLanguageHandler->Canvas()->SortingOrder(), 20);
    const auto played = Recorder().Played();
    EXPECT_NE(std::find(played.begin(), played.end(), "BgGamemenu"), played.end());
    // Every menu start offers it again until a level starts.
    Stop();
    OpenMenu();
    EXPECT_NE(Factory().popupSelectLanguageHandler.Get(), nullptr);
}

TEST_F(Menu, HintBadgeAndLevelLabel) {
    // Level 0 leaves the hint as it was, hence two rows with both starting states. Level 1 turns
    // it on and level 2 turns it off; those rows start from the opposite state so that a missing
    // write is seen.
    const struct {
        int level;
        bool handBefore;
        bool handAfter;
    } hints[] = {{0, true, true}, {0, false, false}, {1, false, true}, {2, true, false}};
    for (const auto& h : hints) {
        SCOPED_TRACE(h.level);
        Player(h.level);
        MenuController& m = OpenMenu();
        // Set after the menu has opened, so that the state before the explicit UpdateDisLay call
        // is known.
        m.handClick->SetActive(h.handBefore);
        m.UpdateDisLay();
        EXPECT_EQ(m.handClick->IsActiveSelf(), h.handAfter);
        EXPECT_TRUE(DataHander::isKingdom);
        Stop();
    }
    // Just the value 1 shows the badge. 2 is included because a test for "not zero" would pass
    // with 0 and 1 alone.
    for (int gift : {0, 1, 2}) {
        SCOPED_TRACE(gift);
        Platform::Prefs::SetInt(DataKey::KEY_HASGIFT, gift);
        Player(4);
        MenuController& m = OpenMenu();
        EXPECT_EQ(m.dailyNoti->IsActiveSelf(), gift == 1);
        Stop();
    }

    Player(7);
    MenuController& m = OpenMenu();
    EXPECT_EQ(m.levelIndex, 7);
    EXPECT_EQ(LevelText(m), "Level 7") << "written on the first frame";
    // Plants a value the menu would never write itself. If the label were refreshed each frame,
    // "Level x" would be gone after the next step.
    m.txtLevel->GetSceneObject().GetComponent<Platform::LocalizedTerm>()->SetParameterValue("LEVEL", "x");
    driver_->Step();
    EXPECT_EQ(LevelText(m), "Level x") << "the same level writes nothing";
    Data::currentLevel = 8;
    driver_->Step();
    EXPECT_EQ(LevelText(m), "Level 8");
}

TEST_F(Menu, StartSendsItsEventsThenLoadsPlayAndRankAsksForANameFirst) {
    // The first number in the value is the current level and the second comes from the level list:
    // index 1 of {5, 37, 2} gives "level_12-level_37". Without a list, level 1 gives
    // "level_1-level_1". Index 3 in a list of three has no entry, and the expected text is
    // "level_4-level_1" with no funnel event.
    const struct {
        int level;
        std::optional<std::vector<int>> list;
        int index;
        std::string value;
        std::vector<std::string> names;
    } cases[] = {
        {12, std::vector<int>{5, 37, 2}, 1, "level_12-level_37", {"PLAYER_CLICK_START", "start_level_12_funnel"}},
        {1, std::nullopt, 0, "level_1-level_1", {"PLAYER_CLICK_START", "start_level_1_funnel"}},
        // The order played through: the index lies past the list.
        {4, std::vector<int>{3, 1, 2}, 3, "level_4-level_1", {"PLAYER_CLICK_START"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Player(c.level);
        MenuController& m = OpenMenu();
        Data::levelList = c.list;
        Data::currentLevelIndex = c.index;
        // Created after the menu has opened, so that events of the menu's own start don't mix with
        // those of StartGame.
        Platform::AnalyticsRecorder rec;
        m.StartGame();
        EXPECT_EQ(rec.Names(), c.names);
        EXPECT_EQ(rec.Events()[0].parameters, std::vector<AnalyticsParameter>{AnalyticsParameter::Text("LEVEL", c.value)});
        // No frame is stepped after StartGame, so the load is still pending and the menu can be
        // stopped normally.
        EXPECT_EQ(engine_->PendingSceneLoad(), "GamePlay");
        Stop();
    }

    for (const std::string name : {"", "Nemo"}) {
        SCOPED_TRACE(name);
        Player(3);
        MenuController& m = OpenMenu();
        DataHander::userName = name;
        Platform::AnalyticsRecorder rec;
        m.ShowRank();
        EXPECT_EQ(rec.Names(), std::vector<std::string>{"PLAYER_CLICK_RANK"});
        // The ranking event carries the bare level, "3", and not the paired form that the start
        // event uses.
        EXPECT_EQ(rec.Events()[0].parameters, std::vector<AnalyticsParameter>{AnalyticsParameter::Text("LEVEL", "3")});
        // The same button leads to one of two popups. Both handlers are checked for both names, so
        // opening the two together would fail.
        EXPECT_EQ(Factory().popupEnterNameHandler.Get() != nullptr, name.empty());
        EXPECT_EQ(Factory().popupRankHandler.Get() != nullptr, !name.empty());
        Stop();
    }
}

TEST_F(Menu, CoinCounterCountsUpAndShowsLateChangesAtTheEnd) {
    Player(2, 250);
    OpenMenu();  // one frame: the count has started
    // The counter may not have written anything on its first frame, and std::stoi throws on an
    // empty text, so that case counts as 0. From here on, shown[i] is the value i frames after the
    // first.
    std::vector<int> shown{std::stoi(CoinText().empty() ? "0" : CoinText())};
    for (int frame = 1; frame <= 15; ++frame) {
        driver_->Step();
        shown.push_back(std::stoi(CoinText()));
    }
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1], shown[i]) << i;
    EXPECT_LT(shown[5], 250);
    // Together with the check of shown[15], this pins the length of the count: one frame earlier
    // it must still be short of 250.
    EXPECT_LT(shown[14], 250);
    // The count started on the first frame: 0.25 s (15 frames) later it shows the coins.
    EXPECT_EQ(shown[15], 250);
    EXPECT_FALSE(ScoreDisplay::Instance().isUpdate);

    // The first step starts a count towards 400 and the second is one frame into it. Thirteen more
    // steps make 14 frames, still below 400 although the coins are already 1000. The next step is
    // the 15th frame, where the count ends and the current coins are written.
    Data::currentCoin = 400;
    driver_->Step();
    driver_->Step();
    Data::currentCoin = 1000;  // during the count: no count of its own
    for (int i = 0; i < 13; ++i) driver_->Step();
    EXPECT_LT(std::stoi(CoinText()), 400);
    driver_->Step();
    EXPECT_EQ(CoinText(), "1000");
    // The counter's own value must have followed to 1000 as well, not stopped at the 400 it was
    // counting towards.
    EXPECT_EQ(ScoreDisplay::Instance().coinValue, 1000);
    EXPECT_FALSE(ScoreDisplay::Instance().isUpdate);
}

TEST_F(Menu, TabsAspectMatchPulseAndScroll) {
    Player(2);
    OpenMenu();

    auto* holder = Platform::SceneObject::Create("Tabs");
    auto* tabs = holder->AddComponent<Quellbrook::Controller::MenuTab>();
    std::vector<Platform::SceneObject*> pages;
    for (int i = 0; i < 3; ++i) {
        pages.push_back(Platform::SceneObject::Create("Tab" + std::to_string(i), &holder->GetTransform()));
        tabs->tabs.emplace_back(pages.back());
    }
    // Makes sure that a page other than the first is on, so the first frame has something to
    // switch off when it selects tab 0.
    pages[1]->SetActive(true);
    driver_->Step();
    EXPECT_EQ(tabs->index, 0);
    EXPECT_TRUE(pages[0]->IsActiveSelf());
    EXPECT_FALSE(pages[1]->IsActiveSelf());
    // Checked without stepping a frame: selecting a tab switches the pages within the call.
    tabs->Tab(2);
    EXPECT_EQ(tabs->index, 2);
    EXPECT_FALSE(pages[0]->IsActiveSelf());
    EXPECT_TRUE(pages[2]->IsActiveSelf());

    auto* scaler = engine_->FindFirstObjectOfType<ReszieUI>()->canvasScaler.Get();
    ASSERT_NE(scaler, nullptr);
    // At a height of 1000 the widths stand for aspects 0.5, 0.6 and 0.61. The match is 0 up to and
    // including 0.6 and 1 at 0.61. Going back to 500 shows that the value is worked out again when
    // the screen changes, in both directions.
    const struct {
        int width;
        float match;
    } aspects[] = {{500, 0.0f}, {600, 0.0f}, {610, 1.0f}, {500, 0.0f}};
    for (const auto& a : aspects) {
        render_->SetScreenSize(a.width, 1000);
        driver_->Step();
        EXPECT_EQ(scaler->matchWidthOrHeight, a.match) << a.width;
    }

    // A pulse from scale 2 by 1.15: up in 0.5 s (30 frames from its start), down in the next.
    auto* pulsing = Platform::SceneObject::Create("Pulse");
    // Set before the component is added, because the pulse is relative to the scale it finds: 2 ×
    // 1.15 = 2.3 at the top.
    pulsing->GetTransform().SetLocalScale({2, 2, 2});
    pulsing->AddComponent<Scale>();
    driver_->Step();
    // The rows add up, 15 frames or 0.25 s each. Half-way up is 2.15, the top 2.3, half-way down
    // 2.15, back at 2.0 after 60 frames, and 2.15 again at 75, which shows that the pulse repeats.
    const struct {
        int frames;
        float scale;
    } pulse[] = {{15, 2.15f}, {15, 2.3f}, {15, 2.15f}, {15, 2.0f}, {15, 2.15f}};
    for (const auto& p : pulse) {
        for (int i = 0; i < p.frames; ++i) driver_->Step();
        EXPECT_NEAR(pulsing->GetTransform().LocalScale().x, p.scale, 1e-4f);
        EXPECT_NEAR(pulsing->GetTransform().LocalScale().y, p.scale, 1e-4f);
    }

    auto* scroll = engine_->FindFirstObjectOfType<ScrollBackGround>();
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(scroll->r);
    // The offset follows from the total elapsed time, not from a sum of frame steps, so it can be
    // compared with the clock directly. It moves along x alone.
    EXPECT_FLOAT_EQ(scroll->r->DrawnMaterial().mainTextureOffset.x, Platform::Time::Elapsed() * scroll->speed);
    EXPECT_EQ(scroll->r->DrawnMaterial().mainTextureOffset.y, 0.0f);
}

TEST_F(Menu, ButtonsAreWiredOnceAndTheLogoAndCommunityButtonAreBound) {
    Player(3);
    MenuController& m = OpenMenu();
    Settle();
    // Another start-up rewires the seven buttons without doubling a handler.
    auto counts = [&m] {
        std::vector<size_t> out;
        // Pointers to the menu's button fields, so the same seven are counted in the same order
        // both times and the two lists can be compared as a whole.
        for (auto* b : {&m.btnStart, &m.btnDailyReward, &m.btnSetting, &m.btnSkinShop, &m.btnKingdom, &m.btnRank, &m.btnIAP})
            out.push_back((*b)->OnClick().Count());
        return out;
    };
    const std::vector<size_t> wired = counts();
    EXPECT_EQ(wired, std::vector<size_t>(7, 1u));
    // Called a second time on a menu that is already wired. If it added handlers without replacing
    // the old ones, the counts would go from 1 to 2 and one tap would act twice.
    m.Initialize();
    EXPECT_EQ(counts(), wired);

    Tap(m.GetSceneObject(), "Logo");
    ASSERT_NE(Factory().popupDebugHandler.Get(), nullptr);
    EXPECT_TRUE(Factory().popupDebugHandler->ThisSceneObject().IsActiveSelf());
    Tap(Factory().popupDebugHandler->ThisSceneObject(), "Panel/Back");
    EXPECT_FALSE(Factory().popupDebugHandler->ThisSceneObject().IsActiveSelf());

    // Shows that opening the menu and using the logo opened no page, so the single entry found
    // afterwards comes from the community button.
    EXPECT_TRUE(Platform::ExternalLinks::Opened().empty());
    Tap(m.GetSceneObject(), "Community");
    const auto opened = Platform::ExternalLinks::Opened();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].url, Quellbrook::Services::Links::Get().communityPage);
}
