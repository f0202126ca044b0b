// The gameplay scene's manager headless at 1/60 s over the game's own scene: a new player's
// first level, the win and the loss flowing into their popups with what they save and send,
// the world popup's thresholds, boss levels, a level that cannot be loaded, and leaving the
// scene while a result wait runs.
#include <string>
#include <vector>

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/flow/Gamemanager.h"
#include "game/level/LevelRoot.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/services/Analytics.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace ScreensTest;
using Quellbrook::EGameState;
using Quellbrook::Controller::Gamemanager;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataController;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;

namespace {

class GameManager : public ScreensFixture {
public:
    Gamemanager& Play(const fs::path& assets = {}) {
        Start(assets);
        EXPECT_TRUE(engine_->LoadSceneNow("GamePlay"));
        driver_->StepUntil([] {
            auto* gm = Gamemanager::FindInstance();
            return gm != nullptr && gm->State() == EGameState::Play;
        }, 60);
        return Gamemanager::Instance();
    }
    void Seconds(float s) { driver_->Step(static_cast<int>(s * 60.0f + 0.5f)); }
    bool Shown(const Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler>& h) {
        return h.Get() != nullptr && h->ThisSceneObject().IsActiveSelf();
    }
    static std::string Param(const Platform::AnalyticsEvent& e) {
        return e.parameters.empty() ? "" : std::get<std::string>(e.parameters[0].value);
    }
    // Level counter 7 at index 6, whose order entry is 12.
    static void AtLevelSeven() {
        Data::currentLevel = 7;
        Data::currentLevelIndex = 6;
        Data::levelList = std::vector<int>{1, 2, 3, 4, 5, 6, 12, 7, 8, 9, 10, 11, 13, 14};
    }
};

TEST_F(GameManager, TheLevelCountIsTheAuthoredLevels) {
    Start();
    const int maxLevel = Quellbrook::Common::Config::MaxLevel();
    int authored = 0;
    for (const auto& e : fs::directory_iterator(fs::path(QUELLBROOK_ASSETS_DIR) / "addressables")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("level_", 0) == 0 && e.path().extension() == ".json") ++authored;
    }
    EXPECT_EQ(maxLevel, authored);
    for (int n = 1; n <= maxLevel + 1; ++n)
        EXPECT_EQ(fs::exists(fs::path(QUELLBROOK_ASSETS_DIR) / "addressables" / ("level_" + std::to_string(n) + ".json")), n <= maxLevel) << n;
}

TEST_F(GameManager, NewPlayerGetsTheAscendingOrderAndTheLevelCaption) {
    DataHander::isNewGame = true;
    Data::currentLevel = 1;  // what a new player's load reads
    Gamemanager& gm = Play();
    EXPECT_EQ(gm.State(), EGameState::Play);
    EXPECT_FALSE(DataHander::isNewGame);
    EXPECT_EQ(Platform::Prefs::GetString(DataKey::IS_NEW_GAME), "False");
    std::vector<int> ascending;
    for (int n = 1; n <= AuthoredLevelCount(); ++n) ascending.push_back(n);
    EXPECT_EQ(gm.Levels(), ascending);
    EXPECT_TRUE(Platform::Prefs::HasKey(DataKey::LEVEL_DATA));
    EXPECT_EQ(gm.txtCurrentKey->Text(), "0/3");
    auto* term = gm.txtLevel->GetSceneObject().GetComponent<Platform::LocalizedTerm>();
    ASSERT_NE(term, nullptr);
    EXPECT_EQ(gm.txtLevel->Text(), "Level 1");
    EXPECT_TRUE(gm.bgNormal->IsActiveSelf());
    EXPECT_FALSE(gm.bgFightBoss->IsActiveSelf());
}

TEST_F(GameManager, AWinSavesTheCountersThenOpensTheWinPopupAndALaterLossIsIgnored) {
    AtLevelSeven();
    Gamemanager& gm = Play();
    Platform::AnalyticsRecorder analytics;
    gm.WinLevel();
    gm.LoseLevel();
    EXPECT_EQ(gm.State(), EGameState::Win);
    EXPECT_FALSE(gm.btnHome->Interactable());
    Seconds(0.4f);
    EXPECT_TRUE(analytics.Named("PLAYER_WIN").empty());
    EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::CURRENT_LEVEL));
    Seconds(0.2f);
    ASSERT_EQ(analytics.Named("PLAYER_WIN").size(), 1u);
    EXPECT_EQ(Param(analytics.Named("PLAYER_WIN")[0]), "level_7-level_12");
    EXPECT_TRUE(analytics.Named("PLAYER_LOSE").empty());
    EXPECT_EQ(Platform::Prefs::GetInt(DataKey::CURRENT_LEVEL), 8);
    EXPECT_EQ(Platform::Prefs::GetInt(DataKey::CURRENT_LEVEL_INDEX), 7);
    Settle();
    EXPECT_TRUE(Shown(Factory().popupWinHandler));
    EXPECT_FALSE(Shown(Factory().popupLoseHandler));
}

TEST_F(GameManager, NextAfterAWinPlaysTheFollowingLevelAndClosesThePopup) {
    AtLevelSeven();
    Gamemanager& gm = Play();
    gm.WinLevel();
    Seconds(0.6f);
    Settle();
    ASSERT_TRUE(Shown(Factory().popupWinHandler));
    Platform::AnalyticsRecorder analytics;
    gm.NextLevel();
    ASSERT_EQ(analytics.Named("PLAYER_START_LEVEL").size(), 1u);
    EXPECT_EQ(Param(analytics.Named("PLAYER_START_LEVEL")[0]), "level_8-level_7");
    ASSERT_TRUE(driver_->StepUntil([&] { return gm.State() == EGameState::Play; }, 60));
    Seconds(0.5f);
    Settle();
    EXPECT_FALSE(Shown(Factory().popupWinHandler));
    EXPECT_EQ(gm.Root()->LevelIndex(), 7);
    EXPECT_TRUE(gm.btnHome->Interactable());
}

TEST_F(GameManager, ALossSavesNothingAndReplayPlaysTheSameLevelAgain) {
    AtLevelSeven();
    Gamemanager& gm = Play();
    Platform::AnalyticsRecorder analytics;
    gm.LoseLevel();
    gm.WinLevel();
    Seconds(0.6f);
    Settle();
    EXPECT_EQ(gm.State(), EGameState::Lose);
    EXPECT_TRUE(Shown(Factory().popupLoseHandler));
    EXPECT_TRUE(analytics.Named("PLAYER_WIN").empty());
    EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::CURRENT_LEVEL));
    EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::CURRENT_LEVEL_INDEX));
    gm.ReplayLevel();
    ASSERT_TRUE(driver_->StepUntil([&] { return gm.State() == EGameState::Play; }, 60));
    Settle();
    EXPECT_FALSE(Shown(Factory().popupLoseHandler));
    EXPECT_TRUE(gm.btnHome->Interactable());
    ASSERT_EQ(analytics.Named("PLAYER_LOSE").size(), 1u);
    ASSERT_EQ(analytics.Named("PLAYER_REPLAY").size(), 1u);
    EXPECT_EQ(Param(analytics.Named("PLAYER_LOSE")[0]), "level_7-level_12");
    EXPECT_EQ(Param(analytics.Named("PLAYER_REPLAY")[0]), "level_7-level_12");
    EXPECT_EQ(Data::currentLevel, 7);
}

TEST_F(GameManager, NextOpensTheWorldPopupOnlyPastBothThresholds) {
    // The game's thresholds are 0, 20, 40, 60, 80.
    const struct {
        int worldUnlockIndex;
        int currentLevel;
        bool world;
    } cases[] = {{0, 21, true}, {0, 20, false}, {1, 41, true}, {1, 40, false}, {4, 99, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.worldUnlockIndex) + ", " + std::to_string(c.currentLevel));
        NewProcess();
        Data::currentLevel = c.currentLevel;
        Gamemanager& gm = Play();
        DataHander::worldUnlockIndex = c.worldUnlockIndex;
        DataHander::SetIsGetKey(true);
        Platform::AnalyticsRecorder analytics;
        gm.NextLevel();
        EXPECT_FALSE(DataHander::IsGetKey());
        Settle();
        EXPECT_EQ(Shown(Factory().popupWorldHandler), c.world);
        EXPECT_EQ(analytics.Named("PLAYER_START_LEVEL").size(), c.world ? 0u : 1u);
        Stop();
    }
}

TEST_F(GameManager, EveryFifthLevelIsABossLevel) {
    for (int level : {15, 16, 10}) {
        SCOPED_TRACE(level);
        NewProcess();
        Data::currentLevel = level;
        Gamemanager& gm = Play();
        EXPECT_EQ(gm.bgFightBoss->IsActiveSelf(), level % 5 == 0);
        EXPECT_EQ(gm.bgNormal->IsActiveSelf(), level % 5 != 0);
        Stop();
    }
}

TEST_F(GameManager, ALevelThatCannotLoadTakesThePlayerToTheMenuSavingNothing) {
    const int missing = AuthoredLevelCount() + 1;  // one past the game's last level
    Data::levelList = std::vector<int>{missing};
    Platform::LogRecorder log;
    Start(AssetsWithMaxLevel(missing));
    ASSERT_TRUE(engine_->LoadSceneNow("GamePlay"));
    driver_->StepUntil([&] { return engine_->ActiveScene().Name() == "GameMenu"; }, 60);
    EXPECT_EQ(engine_->ActiveScene().Name(), "GameMenu");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "level_" + std::to_string(missing)));
    EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::CURRENT_LEVEL));
    EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::CURRENT_LEVEL_INDEX));
}

TEST_F(GameManager, LeavingDuringAResultWaitRunsNothing) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "lose");
        NewProcess();
        Gamemanager& gm = Play();
        Platform::AnalyticsRecorder analytics;
        if (win)
            gm.WinLevel();
        else
            gm.LoseLevel();
        Seconds(0.25f);
        gm.BackToHome();
        Seconds(1.0f);
        EXPECT_EQ(engine_->ActiveScene().Name(), "GameMenu");
        EXPECT_TRUE(analytics.Named(win ? "PLAYER_WIN" : "PLAYER_LOSE").empty());
        EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::CURRENT_LEVEL));
        Stop();
    }
}

TEST_F(GameManager, ButtonsSlideOutAndComeHomeEvenWhenASecondSlideStartsWhileOut) {
    Gamemanager& gm = Play();
    Platform::Transform& home = gm.btnHome->GetSceneObject().GetTransform();
    Platform::Transform& skip = gm.btnSkip->GetSceneObject().GetTransform();
    const float homeX = home.LocalPosition().x;
    const float skipX = skip.LocalPosition().x;
    gm.LoseLevel();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(home.LocalPosition().x, homeX);
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(home.LocalPosition().x, homeX - 500.0f);
    EXPECT_FLOAT_EQ(skip.LocalPosition().x, skipX + 500.0f);
    // Out: a new slide replaces the running one and still returns to the screen's place.
    gm.MoveOutButton(&gm.btnHome->GetSceneObject(), Gamemanager::MoveType::Left, 1.0f);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(home.LocalPosition().x, homeX - 1000.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(home.LocalPosition().x, homeX);
    Seconds(2.0f);  // the first slide's return was dropped with it
    EXPECT_FLOAT_EQ(home.LocalPosition().x, homeX);
    EXPECT_FLOAT_EQ(skip.LocalPosition().x, skipX);
}

TEST_F(GameManager, SkipWithoutAReadyVideoDoesNothing) {
    AtLevelSeven();
    Gamemanager& gm = Play();
    Platform::AnalyticsRecorder analytics;
    gm.SkipLevel();
    Seconds(1.0f);
    EXPECT_TRUE(analytics.Named("PLAYER_SKIP").empty());
    EXPECT_EQ(Data::currentLevel, 7);
    EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::CURRENT_LEVEL));
    EXPECT_EQ(gm.State(), EGameState::Play);
}

TEST_F(GameManager, TheKingdomButtonOpensItsPopupAndItsBackCloses) {
    Gamemanager& gm = Play();
    Script().TapAt(ScreenOf(gm.btnKingDom->GetSceneObject()));
    driver_->StepUntil([&] { return Script().Done(); }, 1000);
    Settle();
    EXPECT_TRUE(Shown(Factory().popupKingDomHandler));
    gm.ClosePopup();
    Settle();
    EXPECT_FALSE(Shown(Factory().popupKingDomHandler));
}

}  // namespace
