// The leaderboard and the enter-name popup on the game's own templates, headless at 1/60 s
// with taps and typing through the scripted input, against the local backend stand-in in
// memory: the first use from the menu, the rows, tabs and pages, the two waits with their
// notices, a slow login, failing lists and name changes, a reopening mid-fetch and a restart.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/DataKey.h"
#include "game/flow/StartupLoad.h"
#include "game/screens/MenuController.h"
#include "game/services/CountryResources.h"
#include "game/services/PlayFabManager.h"
#include "game/services/PopupEnterName.h"
#include "game/services/PopupRank.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/render/Bitmap.h"
#include "platform/services/LocalGameBackend.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace ScreensTest;
using Op = Platform::LocalGameBackend::Operation;
using Quellbrook::Controller::MenuController;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;

namespace {

// Passes every call to the stand-in and notes what the game asked for and when.
class RecordingBackend final : public Platform::GameBackend {
public:
    // The inner backend is shared with the fixture, so a test can change latency, go offline or
    // queue a failure on it while the game keeps calling through this recorder.
    explicit RecordingBackend(std::shared_ptr<Platform::LocalGameBackend> inner) : inner(std::move(inner)) {}

    std::string TitleId() const override { return inner->TitleId(); }
    void SetTitleId(std::string titleId) override { inner->SetTitleId(std::move(titleId)); }
    void LoginWithCustomId(const std::string& customId, bool createAccount, Done<Platform::BackendLoginResult> done,
                           Failed failed) override {
        // Counted when the call is made, before its outcome is known, so a login that fails
        // offline counts as well.
        ++logins;
        inner->LoginWithCustomId(customId, createAccount, std::move(done), std::move(failed));
    }
    void GetPlayerProfile(Done<Platform::BackendProfile> done, Failed failed) override {
        inner->GetPlayerProfile(std::move(done), std::move(failed));
    }
    void UpdateUserTitleDisplayName(const std::string& displayName, Done<std::string> done, Failed failed) override {
        displayNames.push_back(displayName);
        inner->UpdateUserTitleDisplayName(displayName, std::move(done), std::move(failed));
    }
    void UpdatePlayerStatistics(std::vector<Platform::BackendStatisticUpdate> statistics, std::function<void()> done,
                                Failed failed) override {
        // The entries must be noted before the vector is moved into the inner call below. A
        // statistic HighScore-DE with the value 30 is kept as "HighScore-DE=30".
        for (const auto& s : statistics) posted.push_back(s.statisticName + "=" + std::to_string(s.value));
        inner->UpdatePlayerStatistics(
            std::move(statistics),
            [this, done] {
                // The time is taken before the game's own callback runs, so whatever that callback
                // starts is measured from here. Each later answer overwrites it. The lambda holds
                // a plain this, so the recorder has to outlive any answer still on its way.
                lastPostAnswer = Platform::Engine::Require().Elapsed();
                done();
            },
            std::move(failed));
    }
    void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                        Done<std::vector<Platform::BackendLeaderboardEntry>> done, Failed failed) override {
        // This list and listAsked grow together, so the same index in both gives a request and its
        // time.
        lists.push_back(statisticName);
        listAsked.push_back(Platform::Engine::Require().Elapsed());
        inner->GetLeaderboard(statisticName, startPosition, maxResults, std::move(done), std::move(failed));
    }

    std::shared_ptr<Platform::LocalGameBackend> inner;
    int logins = 0;
    std::vector<std::string> displayNames;
    std::vector<std::string> posted;
    std::vector<std::string> lists;
    std::vector<double> listAsked;
    // Stays at -1 until the first statistics post has been answered.
    double lastPostAnswer = -1;
};

// Four players ahead of the player's level 30 (one of them unnamed, one in an unknown
// country), three behind; Germany holds Lena, Jonas and Mia.
const std::vector<Platform::BackendSeedPlayer> kSeed = {
    {"Lena", "DE", 87}, {"Sam", "US", 70}, {std::nullopt, "US", 55}, {"Jonas", "DE", 40}, {"Kit", "ZZ", 35},
    {"Mia", "DE", 20},  {"Bo", "SE", 10},
};

// SetUp puts the recorder in as the game's backend before a test starts the engine through
// OpenMenu. Tests then drive the popups with taps and read the results from the popups' own
// fields, from the saved preferences and from the recorder.
class RankFlow : public ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        inner = Platform::LocalGameBackend::Open(std::nullopt, 7);
        // Applies to the operations in general; a test can give one operation its own delay, as
        // the slow login does. At 0.3 s an answer takes about 18 frames, so the states in between
        // can be observed.
        inner->SetLatency(0.3);
        inner->SetTitleId("4F2A9");
        inner->Seed(kSeed);
        backend = std::make_shared<RecordingBackend>(inner);
        Platform::GameBackend::Use(backend);
    }
    void TearDown() override {
        // The base fixture is torn down first, while the recorder is still installed; the backend
        // is taken out last so that it does not carry over into the next test.
        ScreensFixture::TearDown();
        Platform::GameBackend::Use(nullptr);
    }

    // Level 30 is the score the game will post, and both fields are set before the engine starts.
    // A failed ASSERT in here leaves this helper and not the calling test, which then runs on
    // without a menu.
    void OpenMenu(Platform::RenderOptions render = {}) {
        Data::currentLevel = 30;
        DataHander::isNewGame = false;
        Start({}, render);
        ASSERT_TRUE(engine_->LoadSceneNow("GameMenu"));
        driver_->Step();
    }
    // A player who entered "Abc" and Germany before.
    void SavedPlayer() {
        // The preferences are written first because the two loads below copy them into DataHander.
        // These tests do not run StartupLoad, so without the loads the game would still see no
        // saved name.
        Platform::Prefs::SetString(DataKey::KEY_USER_NAME, "Abc");
        Platform::Prefs::SetString(DataKey::KEY_COUNTRY_CODE, "DE");
        DataHander::LoadUserName();
        DataHander::LoadCountryCode();
    }
    // Turns seconds into whole frames at 60 per second. Adding 0.5 before the cast rounds to the
    // nearest frame, so a product that lands just under 558 for 9.3 s does not lose one.
    void Seconds(double s) { driver_->Step(static_cast<int>(s * 60.0 + 0.5)); }
    double Now() const { return engine_->Elapsed(); }

    Platform::SceneObject& MenuRoot() { return MenuController::Instance().GetSceneObject(); }
    // Null until the popup has been made, since a dynamic_cast of null gives null. Shown copes
    // with that; Notice, MyRank and Rows do not, so they need a leaderboard that has been opened
    // once.
    PopupRank* Rank() { return dynamic_cast<PopupRank*>(Factory().popupRankHandler.Get()); }
    PopupEnterName* EnterName() { return dynamic_cast<PopupEnterName*>(Factory().popupEnterNameHandler.Get()); }
    static bool Shown(Kestrelvane::UniUI::UniPopupBase* p) { return p != nullptr && p->GetSceneObject().IsActiveSelf(); }
    std::string Notice() { return Rank()->txtNoti->text; }
    std::string MyRank() { return Rank()->txtPlayerRank->text; }
    PlayFabManager& Client() { return PlayFabManager::Instance(); }
    // The rows shown, as "rank name level".
    std::vector<std::string> Rows() {
        // Inactive rows are skipped, so the size of the result is the number of rows on show. A
        // row with its medal image active reads "medal" instead of a number: the first place gives
        // "medal Lena 87", the fourth "4 Jonas 40".
        std::vector<std::string> out;
        for (auto& r : Rank()->playersInfo)
            if (r->GetSceneObject().IsActiveSelf())
                out.push_back((r->top->GetSceneObject().IsActiveSelf() ? "medal" : r->txtPlayerRank->text) + " " +
                              r->txtPlayerName->text + " " + r->txtPlayerLevel->text);
        return out;
    }
    // For objects reached by pointer, such as a list entry, where Tap needs a path. The screen
    // point is worked out once, before the tap, so the object must already be where it is to be
    // hit.
    void TapObject(Platform::SceneObject& o) {
        Script().TapAt(ScreenOf(o));
        driver_->StepUntil([&] { return Script().Done(); }, 1000);
        Settle();
    }
    void CloseRank() { Tap(Rank()->GetSceneObject(), "Panel/Close"); }

    std::shared_ptr<Platform::LocalGameBackend> inner;
    std::shared_ptr<RecordingBackend> backend;
};

// Without a saved name the menu's rank button leads to the name popup, and entering a valid name
// leads on to the leaderboard. The test follows that path through login, name, posts and lists,
// then repeats the opening after a restart.
TEST_F(RankFlow, FirstUseEntersANameAndCountryThenShowsBothBoards) {
    OpenMenu();
    // Set to true by hand so that the check after the tap proves the opening clears it; the same
    // is done again before the leaderboard opens.
    DataHander::isKingdom = true;
    Tap(MenuRoot(), "Bar/Rank");
    PopupEnterName* enter = EnterName();
    ASSERT_TRUE(Shown(enter));
    EXPECT_FALSE(DataHander::isKingdom);
    EXPECT_EQ(Factory().popupRankHandler.Get(), nullptr);
    Platform::SceneObject& popup = enter->GetSceneObject();
    CountrySelect& picker = *enter->contrySelect;
    EXPECT_EQ(picker.countryCodeSelect, "US");
    EXPECT_EQ(picker.txtCountry->text, "United States");
    EXPECT_FALSE(enter->txtError->IsActiveSelf());

    // An empty name: the error, the country saved, the popup stays.
    Tap(popup, "Panel/Enter");
    EXPECT_TRUE(enter->txtError->IsActiveSelf());
    EXPECT_EQ(Platform::Prefs::GetString(DataKey::KEY_COUNTRY_CODE), "US");
    EXPECT_EQ(Platform::Prefs::GetString(DataKey::KEY_USER_NAME), "");
    EXPECT_TRUE(Shown(enter));

    // Germany from the list: scrolled into view, then tapped.
    Tap(popup, "Panel/Country/Down");
    CountryView& view = *picker.viewContry;
    ASSERT_TRUE(view.GetSceneObject().IsActiveSelf());
    Platform::Transform& content = *view.content;
    ASSERT_EQ(content.ChildCount(), 230);
    Platform::SceneObject& germany = content.GetChild(75)->GetSceneObject();
    EXPECT_EQ(germany.GetComponent<CountryItem>()->txtCountry->text, "Germany");
    // An offset of 75 rows at 80 units each, 6000 in all, brings entry 75 up into view. The frame
    // that follows runs before TapObject works out the screen point.
    content.GetSceneObject().GetComponent<Platform::RectTransform>()->SetAnchoredPosition({0.0f, 75.0f * 80.0f});
    driver_->Step();
    TapObject(germany);
    EXPECT_FALSE(view.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(picker.countryCodeSelect, "DE");
    EXPECT_EQ(picker.txtCountry->text, "Germany");

    Tap(popup, "Panel/Name");
    Script().Type("Abc");
    Seconds(0.1);
    DataHander::isKingdom = true;
    Tap(popup, "Panel/Enter");
    EXPECT_EQ(Platform::Prefs::GetString(DataKey::KEY_COUNTRY_CODE), "DE");
    EXPECT_EQ(Platform::Prefs::GetString(DataKey::KEY_USER_NAME), "Abc");
    EXPECT_FALSE(Shown(enter));

    PopupRank* rank = Rank();
    ASSERT_TRUE(Shown(rank));
    EXPECT_FALSE(DataHander::isKingdom);
    EXPECT_EQ(rank->txtPlayerName->text, "Abc");
    EXPECT_TRUE(rank->fetch->IsActiveSelf());
    // Settling the popup took 0.5 s: login and name are through, the posts are on their way.
    EXPECT_EQ(Notice(), "Connecting...");
    EXPECT_TRUE(Rows().empty());
    ASSERT_TRUE(driver_->StepUntil([&] { return !backend->lists.empty(); }, 600));
    // The account's display name joins the entered name and the country code with a dash, while
    // the row further down shows just "Abc".
    EXPECT_EQ(backend->displayNames, std::vector<std::string>{"Abc-DE"});
    // The same level goes to two statistics, one for the world and one whose name ends in the
    // country code; the two lists are then asked for under the same names.
    EXPECT_EQ(backend->posted, (std::vector<std::string>{"HighScore=30", "HighScore-DE=30"}));
    EXPECT_EQ(backend->lists, (std::vector<std::string>{"HighScore", "HighScore-DE"}));
    // The game pauses half a second between the latest post answer and the first list request.
    // Time moves in whole frames, hence a tolerance of one and a half frames, 0.025 s.
    EXPECT_NEAR(backend->listAsked[0] - backend->lastPostAnswer, 0.5, 1.5 / 60.0);
    EXPECT_TRUE(rank->isRequested);
    ASSERT_TRUE(driver_->StepUntil([&] { return !rank->fetch->IsActiveSelf(); }, 600));

    // Seven seeded players and the player make eight rows. Level 30 falls between Kit's 35 and
    // Mia's 20, which gives place 6, and the seeded player without a name is shown as NoName.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"medal Lena 87", "medal Sam 70", "medal NoName 55", "4 Jonas 40",
                                                "5 Kit 35", "6 Abc 30", "7 Mia 20", "8 Bo 10"}));
    EXPECT_EQ(MyRank(), "Your rank: 6");
    EXPECT_FALSE(rank->isRequested);
    PlayFabManager& client = Client();
    // The client's progress flags are down again once the lists are shown, so the next opening
    // does not start from leftovers of this fetch.
    EXPECT_FALSE(client.IsLoadedWolrd || client.IsLoadedCountry || client.IsSubmitedWorld || client.IsSubmitedCountry);
    // Flags by code, none for an unknown one; the own row and the medals on their backgrounds.
    CountryResources* catalogue = CountryResources::Instance();
    EXPECT_EQ(rank->playersInfo[0]->imgFlag->GetSprite(), catalogue->GetFlag("DE"));
    EXPECT_EQ(rank->playersInfo[2]->imgFlag->GetSprite(), catalogue->GetFlag("US"));
    EXPECT_FALSE(rank->playersInfo[4]->imgFlag->IsEnabled());
    EXPECT_EQ(rank->playersInfo[5]->bg->GetSprite(), rank->playersInfo[5]->imgRankCurrent.Get());
    EXPECT_EQ(rank->playersInfo[3]->bg->GetSprite(), rank->playersInfo[3]->imgRankNormal.Get());
    EXPECT_EQ(rank->playersInfo[1]->top->GetSprite(), rank->playersInfo[1]->imgTop2.Get());
    EXPECT_EQ(rank->playersInfo[1]->bg->GetSprite(), rank->playersInfo[1]->imgRank2.Get());

    // The country tab: Germany only, numbered from 1.
    Tap(rank->GetSceneObject(), "Panel/Country");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"medal Lena 87", "medal Jonas 40", "medal Abc 30", "4 Mia 20"}));
    EXPECT_EQ(MyRank(), "Your rank: 3");
    // The background for third place wins over the one for the player's own row, which was used
    // for place 6 on the world tab.
    EXPECT_EQ(rank->playersInfo[2]->bg->GetSprite(), rank->playersInfo[2]->imgRank3.Get());
    auto sprite = [](const Platform::Ref<Kestrelvane::UniUI::UniButton>& b) {
        return b->GetSceneObject().GetComponent<Platform::Image>()->GetSprite();
    };
    EXPECT_EQ(sprite(rank->btnCountry), rank->imgActiveTab.Get());
    EXPECT_EQ(sprite(rank->btnWorld), rank->imgNotActiveTab.Get());
    Tap(rank->GetSceneObject(), "Panel/World");
    EXPECT_EQ(MyRank(), "Your rank: 6");
    EXPECT_EQ(sprite(rank->btnWorld), rank->imgActiveTab.Get());

    // Back runs the menu's back: the leaderboard closes.
    CloseRank();
    EXPECT_FALSE(Shown(rank));
    EXPECT_EQ(Notice(), "Connecting...");  // nothing clears the notice

    // A restart: the saved name opens the leaderboard at once, and the account keeps its name.
    Stop();
    NewProcess();
    Quellbrook::Data::StartupLoad::Reset();
    Quellbrook::Data::StartupLoad::Run();
    OpenMenu();
    Tap(MenuRoot(), "Bar/Rank");
    EXPECT_EQ(Factory().popupEnterNameHandler.Get(), nullptr);
    ASSERT_TRUE(Shown(Rank()));
    ASSERT_TRUE(driver_->StepUntil([&] { return !Rank()->fetch->IsActiveSelf(); }, 900));
    // Still the one name request from the first run, while the login count rises to two, one for
    // each run.
    EXPECT_EQ(backend->displayNames.size(), 1u);
    EXPECT_EQ(backend->logins, 2);
    EXPECT_EQ(MyRank(), "Your rank: 6");
}

// Characters that are not accepted are dropped and do not use up the limit. From the typed text
// the space, "!", the accented letter and "-" go; "Abc" and the digits 1 to 9 make twelve, and the
// last four digits no longer fit.
TEST_F(RankFlow, TheNameTakesTwelveLettersAndDigitsAndAPickerMadeAnewStartsAtUs) {
    OpenMenu();
    Tap(MenuRoot(), "Bar/Rank");
    Platform::SceneObject& popup = EnterName()->GetSceneObject();
    Tap(popup, "Panel/Name");
    Script().Type("Ab c!\xc3\xa9-1234567890123");
    Seconds(0.1);
    EXPECT_EQ(EnterName()->ifName->Text(), "Abc123456789");
    Tap(popup, "Panel/Close");
    EXPECT_FALSE(Shown(EnterName()));
    EXPECT_EQ(Platform::Prefs::GetString(DataKey::KEY_USER_NAME), "");

    // A new menu scene makes a new popup, whose picker starts at US again.
    DataHander::indexCountryCurrent = 75;
    ASSERT_TRUE(engine_->LoadSceneNow("GameMenu"));
    driver_->Step();
    Tap(MenuRoot(), "Bar/Rank");
    EXPECT_EQ(EnterName()->contrySelect->countryCodeSelect, "US");
}

// With no login possible, the connection wait runs out after ten seconds. That changes the notice
// but does not end the spinner, and nothing is posted.
TEST_F(RankFlow, OfflineTheNoticeTurnsToCheckInternetAtTenSecondsAndTheSpinnerStays) {
    SavedPlayer();
    inner->SetOffline(true);
    OpenMenu();
    Tap(MenuRoot(), "Bar/Rank");
    const double opened = Now() - 0.5;  // the tap's settling
    // Together with the 0.5 s of settling this comes to 9.8 s after the opening, just short of the
    // limit; the 0.5 s further down then crosses it at 10.3 s. The ASSERT guards this sum in case
    // the settling time changes.
    Seconds(9.3);
    ASSERT_LT(Now() - opened, 10.0);
    EXPECT_EQ(Notice(), "Connecting...");
    Seconds(0.5);
    EXPECT_EQ(Notice(), "Check Internet!");
    EXPECT_TRUE(Rank()->fetch->IsActiveSelf());
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(backend->posted.empty());

    // The next opening logs in again.
    CloseRank();
    inner->SetOffline(false);
    Tap(MenuRoot(), "Bar/Rank");
    EXPECT_EQ(backend->logins, 2);
    ASSERT_TRUE(driver_->StepUntil([&] { return !Rank()->fetch->IsActiveSelf(); }, 600));
    EXPECT_EQ(Rows().size(), 8u);
}

TEST_F(RankFlow, ALoginLateForItsWaitLeavesThatFetchAndTheNextOpeningFetchesAtOnce) {
    SavedPlayer();
    // Slows the login alone, to 12 s, which is longer than the ten-second wait for it. The other
    // operations keep their 0.3 s.
    inner->SetLatency(Op::Login, 12.0);
    OpenMenu();
    Tap(MenuRoot(), "Bar/Rank");
    Seconds(10.0);
    EXPECT_EQ(Notice(), "Check Internet!");
    // About 13.5 s after the opening, so the login has been answered. The client keeps that result
    // although the popup has stopped waiting for it.
    Seconds(3.0);
    EXPECT_TRUE(Client().IsLogined);
    EXPECT_TRUE(backend->posted.empty()) << "the ended wait posts nothing";
    CloseRank();

    Tap(MenuRoot(), "Bar/Rank");
    // The late login is reused, so no second one is sent and both posts have already gone out by
    // the time the tap has settled.
    EXPECT_EQ(backend->logins, 1);
    EXPECT_EQ(backend->posted.size(), 2u);
    ASSERT_TRUE(driver_->StepUntil([&] { return !Rank()->fetch->IsActiveSelf(); }, 120));
    EXPECT_EQ(MyRank(), "Your rank: 6");
}

TEST_F(RankFlow, AFailedListEndsInNotGetDataAndTheNextOpeningAsksAgain) {
    SavedPlayer();
    OpenMenu();
    // One failure is queued and two lists are requested, so one list fails and the other succeeds.
    // The board still shows no rows, as the fetch needs both.
    inner->FailNext(Op::Leaderboard, 1);
    Tap(MenuRoot(), "Bar/Rank");
    // About 9.5 s after the opening the load wait is still running and isRequested is still set;
    // two seconds later it has run out.
    Seconds(9.0);
    EXPECT_EQ(backend->lists.size(), 2u);
    EXPECT_TRUE(Rank()->isRequested);
    Seconds(2.0);
    EXPECT_EQ(Notice(), "Not Get Data!");
    EXPECT_FALSE(Rank()->isRequested) << "cleared when the load wait runs out";
    EXPECT_TRUE(Rows().empty());
    CloseRank();

    Tap(MenuRoot(), "Bar/Rank");
    ASSERT_TRUE(driver_->StepUntil([&] { return !Rank()->fetch->IsActiveSelf(); }, 600));
    // Two requests from the failed fetch and two from this one: both lists are fetched anew,
    // including the one that had arrived.
    EXPECT_EQ(backend->lists.size(), 4u);
    EXPECT_EQ(Rows().size(), 8u);
    EXPECT_EQ(Notice(), "Not Get Data!");  // the notice keeps its last text
}

// A refused name does not stop the posts or the lists. The player's level still takes place 6, but
// the entry has no name, and the own rank text falls back to "100 +" instead of reading 6.
TEST_F(RankFlow, AFailedNameChangeStillFetchesAndTheRowsCarryNoName) {
    SavedPlayer();
    inner->FailNext(Op::DisplayName, 1);
    OpenMenu();
    Tap(MenuRoot(), "Bar/Rank");
    ASSERT_TRUE(driver_->StepUntil([&] { return !Rank()->fetch->IsActiveSelf(); }, 900));
    EXPECT_EQ(backend->displayNames.size(), 1u);
    EXPECT_EQ(Rows()[5], "6 NoName 30");
    EXPECT_EQ(MyRank(), "Your rank: 100 +");
}

TEST_F(RankFlow, AReopeningMidFetchRequestsTheListsOnce) {
    SavedPlayer();
    OpenMenu();
    Tap(MenuRoot(), "Bar/Rank");
    ASSERT_TRUE(driver_->StepUntil([&] { return !backend->posted.empty(); }, 600));
    CloseRank();  // the fetch goes on behind the closed popup
    Tap(MenuRoot(), "Bar/Rank");
    // Longer than the ten-second connection wait, so a second round of list requests would have
    // shown up by now.
    Seconds(12.0);
    // Two statistics from each opening, so the posts are repeated; the list requests stay at the
    // two of a single fetch.
    EXPECT_EQ(backend->posted.size(), 4u);
    EXPECT_EQ(backend->lists.size(), 2u);
    EXPECT_FALSE(Rank()->fetch->IsActiveSelf());
    EXPECT_EQ(Rows().size(), 8u);
    EXPECT_FALSE(Rank()->isRequested);
}

TEST_F(RankFlow, PagesOfTenPerTabKeptAcrossOpeningsAndTheOwnRankText) {
    SavedPlayer();
    OpenMenu();
    Tap(MenuRoot(), "Bar/Rank");
    ASSERT_TRUE(driver_->StepUntil([&] { return !Rank()->fetch->IsActiveSelf(); }, 600));
    PopupRank& rank = *Rank();
    // The fetched world list is replaced by 37 made-up entries with known contents, where entry i
    // has level 100 - i. UpdateDisplay must then be called to redraw the rows.
    rank.listPlayerWorld.clear();
    for (int i = 1; i <= 37; ++i) rank.listPlayerWorld.emplace_back(i, nullptr, "P" + std::to_string(i), 100 - i);
    rank.UpdateDisplay();
    EXPECT_EQ(Rows().size(), 10u);
    EXPECT_EQ(Rows()[9], "10 P10 90");
    Platform::SceneObject& root = rank.GetSceneObject();
    // From page 1 to page 4, which starts at entry 31 and holds the remaining seven.
    for (int i = 0; i < 3; ++i) Tap(root, "Panel/NextPage");
    EXPECT_EQ(rank.txtPageCurrent->text, "4");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"31 P31 69", "32 P32 68", "33 P33 67", "34 P34 66", "35 P35 65",
                                                "36 P36 64", "37 P37 63"}));
    // Eight more steps from page 4 would give 12, but the page number stops at 10. That page would
    // hold entries 91 to 100, so with 37 entries it is empty.
    for (int i = 0; i < 8; ++i) rank.NextPage();
    EXPECT_EQ(rank.pageWorldCurrent, 10);
    EXPECT_TRUE(Rows().empty());

    // Each tab keeps its own page number: the country tab opens at 1 while the world tab stays at
    // 10. Going back from page 1 leaves it at 1.
    Tap(root, "Panel/Country");
    EXPECT_EQ(rank.txtPageCurrent->text, "1");
    Tap(root, "Panel/BackPage");
    EXPECT_EQ(rank.pageCountryCurrent, 1);
    Tap(root, "Panel/NextPage");
    EXPECT_EQ(rank.pageCountryCurrent, 2);
    Tap(root, "Panel/World");
    EXPECT_EQ(rank.txtPageCurrent->text, "10");
    Tap(root, "Panel/BackPage");
    EXPECT_EQ(rank.pageWorldCurrent, 9);

    CloseRank();
    Tap(MenuRoot(), "Bar/Rank");
    // Reopening shows the same popup object again, which is why both page numbers are still there.
    EXPECT_EQ(Rank(), &rank);
    EXPECT_EQ(rank.pageWorldCurrent, 9);
    EXPECT_EQ(rank.pageCountryCurrent, 2);

    // The edge of the own rank text: 100 is still shown as a number, and 101 is the first to
    // become "100 +".
    const struct {
        int rank;
        const char* shown;
    } texts[] = {{1, "Your rank: 1"}, {100, "Your rank: 100"}, {101, "Your rank: 100 +"}};
    for (const auto& t : texts) {
        rank.UpdateMyPlayerRank(t.rank);
        EXPECT_EQ(MyRank(), t.shown);
    }
}

// Writes what the popups look like to /tmp, for a person to look at.
TEST_F(RankFlow, DISABLED_WritePictures) {
    // The DISABLED_ prefix keeps this out of a normal run; GoogleTest runs it when disabled tests
    // are asked for. It draws off screen, so it needs no window.
    Platform::RenderOptions render;
    render.target = Platform::RenderTarget::OffScreen;
    OpenMenu(render);
    // A capture is requested first and taken during the next frame, so the step has to come before
    // the picture is read. A failed ASSERT leaves the lambda alone, and the remaining pictures are
    // still tried.
    auto save = [&](const char* file) {
        render_->RequestCapture();
        driver_->Step();
        std::string error;
        ASSERT_TRUE(render_->LastCapture()->SavePng(file, error)) << error;
    };
    Tap(MenuRoot(), "Bar/Rank");
    Platform::SceneObject& popup = EnterName()->GetSceneObject();
    // Entering with an empty name brings up the error text, so that the first picture shows it
    // too.
    Tap(popup, "Panel/Enter");
    Tap(popup, "Panel/Name");
    Script().Type("Abc");
    Settle();
    save("/tmp/quellbrook_entername.png");
    Tap(popup, "Panel/Country/Down");
    save("/tmp/quellbrook_countries.png");
    Tap(popup, "Panel/Country/Down");
    Tap(popup, "Panel/Enter");
    ASSERT_TRUE(driver_->StepUntil([&] { return !Rank()->fetch->IsActiveSelf(); }, 900));
    Settle();
    save("/tmp/quellbrook_rank.png");
}

}  // namespace
