// The gameplay scene's manager headless at 1/60 s over the game's own scene: a new player's
// first level, the win and the loss flowing into their popups with what they save and send,
// the world popup's thresholds, boss levels, a level that cannot be loaded, the wave behind
// results and scene changes, skips behind a rewarded video, and leaving the scene while any of
// the manager's timers runs.
#include "tests/game/flow/GameManagerFixture.h"

using namespace GameManagerTest;

namespace {

// The configured maximum must match the level data on disk. A larger value would send players to a
// level that does not exist, a smaller one would leave finished levels unreachable.
TEST_F(GameManager, TheLevelCountIsTheAuthoredLevels) {
    Start();
    const int maxLevel = Quellbrook::Common::Config::MaxLevel();
    int authored = 0;
    for (const auto& e : fs::directory_iterator(fs::path(QUELLBROOK_ASSETS_DIR) / "addressables")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("level_", 0) == 0 && e.path().extension() == ".json") ++authored;
    }
    EXPECT_EQ(maxLevel, authored);
    // The count alone would miss a gap: with levels 1, 2 and 4 it is 3, yet level 3 is absent.
    // Checking each number up to one past the maximum catches both the hole and the extra level.
    for (int n = 1; n <= maxLevel + 1; ++n)
        EXPECT_EQ(fs::exists(fs::path(QUELLBROOK_ASSETS_DIR) / "addressables" / ("level_" + std::to_string(n) + ".json")), n <= maxLevel) << n;
}

// For a new player the first scene start builds the level order 1, 2, 3 and so on, stores it, and
// clears the new-game flag both in memory and in the store. Were the flag left set, a later start
// would count as a new game again.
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

// The first result decides the level: the loss called right after the win changes neither the
// state nor the events. The state and the disabled home button change at once, while saving, the
// event and the popup wait 0.5 s.
TEST_F(GameManager, AWinSavesTheCountersThenOpensTheWinPopupAndALaterLossIsIgnored) {
    AtLevelSeven();
    Gamemanager& gm = Play();
    Platform::AnalyticsRecorder analytics;
    gm.WinLevel();
    gm.LoseLevel();
    EXPECT_EQ(gm.State(), EGameState::Win);
    EXPECT_FALSE(gm.btnHome->Interactable());
    // Sampled at 0.4 s and 0.6 s to bracket the 0.5 s wait. Before it ends nothing is saved or
    // sent, so a win abandoned during the wait does not count.
    Seconds(0.4f);
    EXPECT_TRUE(analytics.Named("PLAYER_WIN").empty());
    EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::CURRENT_LEVEL));
    Seconds(0.2f);
    ASSERT_EQ(analytics.Named("PLAYER_WIN").size(), 1u);
    // The first number is the player's level counter, the second the order entry at the index:
    // counter 7, index 6, entry 12.
    EXPECT_EQ(Param(analytics.Named("PLAYER_WIN")[0]), "level_7-level_12");
    EXPECT_TRUE(analytics.Named("PLAYER_LOSE").empty());
    // Both counters move on together, 7 to 8 and 6 to 7. If one moved alone, the caption and the
    // level played would drift apart.
    EXPECT_EQ(Platform::Prefs::GetInt(DataKey::CURRENT_LEVEL), 8);
    EXPECT_EQ(Platform::Prefs::GetInt(DataKey::CURRENT_LEVEL_INDEX), 7);
    Settle();
    EXPECT_TRUE(Shown(Factory().popupWinHandler));
    EXPECT_FALSE(Shown(Factory().popupLoseHandler));
}

// The win has already advanced the counters, so NextLevel starts what they point to and does not
// advance them again. Counter 8 and index 7, whose order entry is 7, give "level_8-level_7".
TEST_F(GameManager, NextAfterAWinPlaysTheFollowingLevelAndClosesThePopup) {
    AtLevelSeven();
    Gamemanager& gm = Play();
    gm.WinLevel();
    Seconds(0.6f);
    Settle();
    ASSERT_TRUE(Shown(Factory().popupWinHandler));
    Platform::AnalyticsRecorder analytics;
    gm.NextLevel();
    // The start event goes out within the NextLevel call itself, before the popup has closed or
    // the level is in play.
    ASSERT_EQ(analytics.Named("PLAYER_START_LEVEL").size(), 1u);
    EXPECT_EQ(Param(analytics.Named("PLAYER_START_LEVEL")[0]), "level_8-level_7");
    ASSERT_TRUE(driver_->StepUntil([&] { return gm.State() == EGameState::Play; }, 60));
    Seconds(0.5f);
    Settle();
    EXPECT_FALSE(Shown(Factory().popupWinHandler));
    EXPECT_EQ(gm.Root()->LevelIndex(), 7);
    EXPECT_TRUE(gm.btnHome->Interactable());
}

// The mirror of the win: a win called after the loss is ignored, and the counters are neither
// saved nor moved. That is why the replay event names the same pair as the loss, and the counter
// still reads 7.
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

// The popup opens when the level counter is above the threshold that follows the current world's.
// With index 0 that is 20, so 21 opens it and 20 does not; index 4 is the last entry, so even
// level 99 opens nothing.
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
        // The key flag is cleared on both paths, before it is known to the player whether a world
        // popup or a level comes next.
        EXPECT_FALSE(DataHander::IsGetKey());
        Settle();
        EXPECT_EQ(Shown(Factory().popupWorldHandler), c.world);
        // With the world popup open, no start event is sent, because the next level has not been
        // started yet.
        EXPECT_EQ(analytics.Named("PLAYER_START_LEVEL").size(), c.world ? 0u : 1u);
        Stop();
    }
}

// Multiples of five, such as 10 and 15, bring the boss music and the boss backdrop, and 16 brings
// neither. The two backdrops exclude each other, so both are checked.
TEST_F(GameManager, EveryFifthLevelIsABossLevel) {
    for (int level : {15, 16, 10}) {
        SCOPED_TRACE(level);
        NewProcess();
        Data::currentLevel = level;
        Gamemanager& gm = Play();
        const std::vector<std::string> played = Recorder().Played();
        const bool bossMusic = std::find(played.begin(), played.end(), "BgGameplayFightBoss") != played.end();
        EXPECT_EQ(bossMusic, level % 5 == 0);
        EXPECT_EQ(gm.bgFightBoss->IsActiveSelf(), level % 5 == 0);
        EXPECT_EQ(gm.bgNormal->IsActiveSelf(), level % 5 != 0);
        Stop();
    }
}

// A level that fails to load must not trap the player in an empty scene. The manager logs an error
// naming the level, goes to the menu and leaves the stored counters untouched, so the failure does
// not count as progress.
TEST_F(GameManager, ALevelThatCannotLoadTakesThePlayerToTheMenuSavingNothing) {
    const int missing = AuthoredLevelCount() + 1;  // one past the game's last level
    Data::levelList = std::vector<int>{missing};
    Platform::LogRecorder log;
    // The maximum is raised to the absent level so that it counts as part of the game and the
    // failure comes from loading it. Play is not used because it waits for a state this scene
    // cannot reach.
    Start(AssetsWithMaxLevel(missing));
    ASSERT_TRUE(engine_->LoadSceneNow("GamePlay"));
    driver_->StepUntil([&] { return engine_->ActiveScene().Name() == "GameMenu"; }, 60);
    EXPECT_EQ(engine_->ActiveScene().Name(), "GameMenu");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "level_" + std::to_string(missing)));
    EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::CURRENT_LEVEL));
    EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::CURRENT_LEVEL_INDEX));
}

// Timers must end with their scene. One that outlived it would save counters, send events or add a
// key while the menu is showing.
TEST_F(GameManager, LeavingTheSceneDuringAnyOfItsTimersRunsNothing) {
    // Each case starts a timer of the manager, leaves the scene `after` seconds later and
    // checks that what the timer would have done never happens.
    struct Case {
        const char* name;
        int level;
        // Chosen to fall inside the timer under test: 0.25 s is halfway through a 0.5 s wait, and
        // 0.6 s lies between the popup's close at 0.5 s and the wave at 0.75 s.
        float after;
        std::function<void(ScreensFixture&, Gamemanager&)> start;
        // Events that must stay unsent. Cases that list one also check that no level counter was
        // saved; the others rely on the key and log checks alone.
        std::vector<const char*> unsent;
    };
    const std::vector<Case> cases = {
        {"win wait", 7, 0.25f, [](auto&, Gamemanager& gm) { gm.WinLevel(); }, {"PLAYER_WIN"}},
        {"lose wait", 7, 0.25f, [](auto&, Gamemanager& gm) { gm.LoseLevel(); }, {"PLAYER_LOSE"}},
        {"key flight and the 2 s before the slide", 5, 1.0f, [](auto&, Gamemanager& gm) { gm.WinLevel(); }, {}},
        {"slide out", 7, 0.25f, [](auto&, Gamemanager& gm) { gm.MoveButton(2.0f); }, {}},
        {"slide back", 7, 1.0f, [](auto&, Gamemanager& gm) { gm.MoveButton(2.0f); }, {}},
        {"next: 0.5 s to close", 7, 0.25f, [](auto&, Gamemanager& gm) { gm.NextLevel(); }, {}},
        {"next: 0.25 s to the wave", 7, 0.6f, [](auto&, Gamemanager& gm) { gm.NextLevel(); }, {}},
        {"skip: 0.5 s after the reward", 7, 0.25f,
         [](auto& f, Gamemanager& gm) { static_cast<GameManager&>(f).SkipWatched(gm); }, {"PLAYER_SKIP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case keeps counters or keys written by one case from deciding the
        // checks of the next.
        store_ = std::make_shared<Platform::MemoryStore>();
        Platform::Prefs::Use(store_);
        NewProcess();
        AtLevelSeven();
        // Replaces the counter set by AtLevelSeven, so the key-flight case runs on level 5, a key
        // level.
        Data::currentLevel = c.level;
        // Starting from one stored key makes a late arrival visible, since it would turn the 1
        // into a 2.
        DataHander::SaveKeyChessValue(1);
        Gamemanager& gm = Play();
        VideosReady();
        Platform::AnalyticsRecorder analytics;
        Platform::LogRecorder log;
        c.start(*this, gm);
        Seconds(c.after);
        ASSERT_TRUE(engine_->LoadSceneNow("GameMenu"));
        // Six seconds outlast the timers started above, including the slides with their 2 s, so
        // anything still alive would have run by the checks below.
        Seconds(6.0f);
        EXPECT_EQ(engine_->ActiveScene().Name(), "GameMenu");
        for (const char* event : c.unsent) EXPECT_TRUE(analytics.Named(event).empty()) << event;
        if (c.unsent.size() > 0) EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::CURRENT_LEVEL));
        EXPECT_EQ(DataHander::LoadKeyChessValue(), 1) << "no key arrived";
        EXPECT_FALSE(DataHander::IsGetKey());
        EXPECT_FALSE(log.Contains(Platform::LogLevel::Error, ""));
        Stop();
    }
}

// Home is pressed 0.25 s into the result's 0.5 s wait and needs about half a second itself, so the
// result's wave would come up in the middle of it. The scene change must survive that overlap.
TEST_F(GameManager, HomeDuringAResultWaitStillReachesTheMenu) {
    // The result's own wave must not take the way home from under the player.
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "lose");
        NewProcess();
        Gamemanager& gm = Play();
        if (win)
            gm.WinLevel();
        else
            gm.LoseLevel();
        Seconds(0.25f);
        gm.BackToHome();
        Seconds(1.0f);
        EXPECT_EQ(engine_->ActiveScene().Name(), "GameMenu");
        Stop();
    }
}

// A slide moves home 500 to the left and skip 500 to the right, then brings them back. The return
// goes to the place the buttons had at the start, not to where the latest slide began, or
// overlapping slides would push a button off the screen for good.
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
    // Long enough for the replaced slide's return to have shown itself, had it still been pending;
    // the skip button, whose slide was not replaced, finishes its own return in this time.
    Seconds(2.0f);  // the first slide's return was dropped with it
    EXPECT_FLOAT_EQ(home.LocalPosition().x, homeX);
    EXPECT_FLOAT_EQ(skip.LocalPosition().x, skipX);
}


// The wave rises to cover a change and falls to uncover the result. Popups and scene loads must
// come after the rise, so the player does not see the switch itself.
TEST_F(GameManager, TheWaveCoversResultsAndSceneChanges) {
    AtLevelSeven();
    Gamemanager& gm = Play();
    EXPECT_EQ(WaveAt(gm), "waveDown") << "the scene starts by uncovering the screen";
    gm.WinLevel();
    Seconds(0.55f);
    EXPECT_EQ(WaveAt(gm), "waveUp");
    EXPECT_FALSE(Shown(Factory().popupWinHandler)) << "the popup waits for the wave";
    Seconds(0.5f);
    EXPECT_TRUE(Shown(Factory().popupWinHandler));
    gm.NextLevel();
    // At 0.6 s the popup has closed but the wave is still up; at 0.8 s the extra 0.25 s after the
    // close has passed and it is coming down.
    Seconds(0.6f);
    EXPECT_EQ(WaveAt(gm), "waveUp");
    Seconds(0.2f);
    EXPECT_EQ(WaveAt(gm), "waveDown") << "0.25 s after the popup closed";
    ASSERT_TRUE(driver_->StepUntil([&] { return gm.State() == EGameState::Play; }, 60));
    Seconds(1.0f);
    gm.BackToHome();
    EXPECT_EQ(WaveAt(gm), "waveUp");
    // The wave rises at once on the way home, but the scene is swapped between 0.4 s and 0.6 s
    // later, which gives it time to cover the screen.
    Seconds(0.4f);
    EXPECT_EQ(engine_->ActiveScene().Name(), "GamePlay");
    Seconds(0.2f);
    EXPECT_EQ(engine_->ActiveScene().Name(), "GameMenu");
}

// A skip moves on the same saved counters as a win, and also the icon index by 1 and the flask by
// 10. Both wrap: index 4 goes to 0 and 90 goes to 0 on reaching 100, while 2 and 30 become 3 and
// 40.
TEST_F(GameManager, ASkipAfterTheRewardMovesTheIconsAndTheFlaskOnAndPlaysTheNextLevel) {
    const struct {
        int processIndex, precent;
        int processAfter, precentAfter;
    } cases[] = {{4, 90, 0, 0}, {2, 30, 3, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.processIndex) + ", " + std::to_string(c.precent));
        NewProcess();
        AtLevelSeven();
        DataHander::processIndex = c.processIndex;
        DataHander::precentCurrent = c.precent;
        Gamemanager& gm = Play();
        VideosReady();
        // Set beforehand so the check further down proves that the skip itself clears the flag.
        DataHander::SetIsGetKey(true);
        Platform::AnalyticsRecorder analytics;
        SkipWatched(gm);
        // SkipWatched returns when the reward is shown, so these times count from the reward and
        // not from the call to SkipLevel.
        Seconds(0.4f);
        EXPECT_TRUE(analytics.Named("PLAYER_SKIP").empty()) << "0.5 s after the reward";
        Seconds(0.2f);
        ASSERT_EQ(analytics.Named("PLAYER_SKIP").size(), 1u);
        EXPECT_EQ(Param(analytics.Named("PLAYER_SKIP")[0]), "level_7-level_12");
        EXPECT_FALSE(DataHander::IsGetKey());
        EXPECT_EQ(Platform::Prefs::GetInt(DataKey::KEY_PROCESSINDEX), c.processAfter);
        EXPECT_EQ(Platform::Prefs::GetInt(DataKey::KEY_PRECENT), c.precentAfter);
        EXPECT_EQ(Platform::Prefs::GetInt(DataKey::CURRENT_LEVEL), 8);
        EXPECT_EQ(Platform::Prefs::GetInt(DataKey::CURRENT_LEVEL_INDEX), 7);
        EXPECT_EQ(WaveAt(gm), "waveDown");
        ASSERT_TRUE(driver_->StepUntil([&] { return gm.State() == EGameState::Play; }, 60));
        EXPECT_EQ(gm.Root()->LevelIndex(), 7);
        Stop();
    }
}


// No step is run between the call and the checks: the map the loader already holds is installed
// within the call, and the root reports the number passed in. The slot must therefore be filled
// beforehand, which the assertion makes sure of.
TEST_F(GameManager, FirstPlayLevelInstallsWhatTheLoaderHoldsAtOnce) {
    Gamemanager& gm = Play();
    Quellbrook::Core::LevelMap* held = Quellbrook::Controller::BridgeData::Instance().levelSlotOne.Get();
    ASSERT_NE(held, nullptr);
    gm.FirstPlayLevel(3);
    EXPECT_EQ(gm.Root()->LevelIndex(), 3);
    EXPECT_NE(gm.Root()->LevelPrefab(), nullptr);
}

// The fixture's own managers are switched off, so what is found has to come from the game's
// scenes. This follows the real path from start-up to menu to gameplay, where a manager missing
// from a scene would otherwise show up as a failed lookup in play.
TEST_F(GameManager, EachSceneHoldsTheManagersItsCodeLooksUp) {
    Start({}, {}, /*managers=*/false);
    ASSERT_TRUE(engine_->LoadSceneNow("Startup"));
    driver_->Step();
    using namespace Quellbrook::Controller;
    // The start-up scene's managers live on through every later scene.
    auto lasting = [](const std::string& scene) {
        // Names the scene in a failure, since the same six lookups run in three scenes.
        SCOPED_TRACE(scene);
        EXPECT_NE(AudioManager::FindInstance(), nullptr);
        EXPECT_NE(SettingManager::FindInstance(), nullptr);
        EXPECT_NE(AdmobManager::FindInstance(), nullptr);
        EXPECT_NE(::IronSourceManager::FindInstance(), nullptr);
        EXPECT_NE(::AppRatingManager::FindInstance(), nullptr);
        EXPECT_NE(::CrossAdsManager::FindInstance(), nullptr);
    };
    lasting("Startup");
    ASSERT_TRUE(driver_->StepUntil([&] { return engine_->ActiveScene().Name() == "GameMenu"; }, 60 * 5));
    driver_->Step();
    lasting("GameMenu");
    EXPECT_NE(MenuController::FindInstance(), nullptr);
    EXPECT_NE(Quellbrook::UI::GamePopup::FindInstance(), nullptr);
    EXPECT_NE(::FishCoinManager::FindInstance(), nullptr);
    ASSERT_TRUE(engine_->LoadSceneNow("GamePlay"));
    ASSERT_TRUE(driver_->StepUntil([] {
        auto* gm = Gamemanager::FindInstance();
        return gm != nullptr && gm->State() == EGameState::Play;
    }, 60));
    lasting("GamePlay");
    EXPECT_NE(Quellbrook::UI::GamePopup::FindInstance(), nullptr);
    EXPECT_NE(::FishCoinManager::FindInstance(), nullptr);
    EXPECT_NE(engine_->FindFirstObjectOfType<BridgeData>(), nullptr);
    Gamemanager& gm = Gamemanager::Instance();
    // These references are filled in by the scene's data and not by code here, so an entry lost
    // from the scene is caught at this point.
    EXPECT_NE(gm.fetch.Get(), nullptr);
    EXPECT_NE(gm.keyChess.Get(), nullptr);
    EXPECT_NE(gm.keyIcon.Get(), nullptr);
    EXPECT_NE(gm.canvasUI.Get(), nullptr);
    EXPECT_NE(gm.handToHome.Get(), nullptr);
    EXPECT_NE(gm.effectPH.Get(), nullptr);
    EXPECT_NE(gm.notiKingdom.Get(), nullptr);
    EXPECT_NE(gm.btnDark.Get(), nullptr);
    EXPECT_NE(gm.textureWhite.Get(), nullptr);
    EXPECT_NE(gm.textureDark.Get(), nullptr);
}

// VideosReady is left out on purpose. Without a video there is no reward, so the level, the saved
// counters and the state stay as they were, and the player simply keeps playing.
TEST_F(GameManager, SkipWithoutAReadyVideoDoesNothing) {
    AtLevelSeven();
    Gamemanager& gm = Play();
    Platform::AnalyticsRecorder analytics;
    gm.SkipLevel();
    // One second is twice the 0.5 s that a rewarded skip waits, so a skip that went ahead anyway
    // would have sent its event by now.
    Seconds(1.0f);
    EXPECT_TRUE(analytics.Named("PLAYER_SKIP").empty());
    EXPECT_EQ(Data::currentLevel, 7);
    EXPECT_FALSE(Platform::Prefs::HasKey(DataKey::CURRENT_LEVEL));
    EXPECT_EQ(gm.State(), EGameState::Play);
}

}  // namespace
