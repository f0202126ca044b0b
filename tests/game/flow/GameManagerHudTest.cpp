// The gameplay scene's manager around the level: the key flight of key levels toward the chest
// room, the theme switch, the kingdom badge and its tutorial hand, and the kingdom button.
#include "tests/game/flow/GameManagerFixture.h"

using namespace GameManagerTest;

namespace {

// A won key level adds one key to the stored count once its flight has landed. Stored 2 becomes 3,
// which fills the set and makes the chest room due; stored 1 becomes 2 and the room stays shut.
TEST_F(GameManager, AKeyLevelFliesItsKeyToTheCounterTowardTheChestRoom) {
    // `stored` is the count before the win, while `label`, `due` and `storedAfter` are what the
    // landed key leaves behind.
    const struct {
        int level, stored;
        const char* label;
        bool due;
        int storedAfter;
    } cases[] = {
        {5, 2, "3/3", true, 3},   // the full set: the room is due, the stored count waits for it
        {10, 1, "2/3", false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        NewProcess();
        Data::currentLevel = c.level;
        DataHander::SaveKeyChessValue(c.stored);
        Gamemanager& gm = Play();
        // The counter starts from the saved value, so the level and the count have to be set
        // before Play loads the scene.
        EXPECT_EQ(gm.txtCurrentKey->Text(), std::to_string(c.stored) + "/3");
        Recorder().Clear();
        gm.WinLevel();
        ASSERT_EQ(Keys(), 1);
        const std::vector<std::string> played = Recorder().Played();
        EXPECT_NE(std::find(played.begin(), played.end(), "CreateKey"), played.end());
        // It lands on the counter's icon.
        Platform::Ref<Platform::SceneObject> icon = engine_->FindObjectsOfType<KeyChess>()[0]->icon;
        // The key's icon turns inactive when it lands, which is the signal waited for here, for at
        // most 3 s or 180 steps. Its last position then shows where the flight ended.
        ASSERT_TRUE(driver_->StepUntil([&] { return !icon->IsActiveSelf(); }, 60 * 3));
        const Platform::Vector3 landed = icon->GetTransform().Position(), target = gm.keyIcon->Position();
        EXPECT_NEAR(landed.x, target.x, 1.0f);
        EXPECT_NEAR(landed.y, target.y, 1.0f);
        // Landing and counting are separate moments: the flag is still false while the counter
        // pulses and turns true within the next 0.6 s, by which time the KeyChess object is gone
        // as well.
        EXPECT_FALSE(DataHander::IsGetKey()) << "the counter still pulses";
        Seconds(0.6f);
        EXPECT_EQ(Keys(), 0);
        EXPECT_TRUE(DataHander::IsGetKey());
        EXPECT_EQ(gm.txtCurrentKey->Text(), c.label);
        EXPECT_EQ(DataHander::isOpenChest, c.due);
        EXPECT_EQ(DataHander::LoadKeyChessValue(), c.storedAfter);
        // With a full set the in-memory count falls back to 0 while the stored one stays at 3 and
        // the label still reads 3/3. These three values differ on purpose, so one can't stand in
        // for another.
        EXPECT_EQ(gm.CurrentKey(), c.due ? 0 : c.storedAfter);
        Stop();
    }
}

// A player who quit with a full set must not lose the chest room. A stored 3 raises the flag at
// start, and the counter begins the next set at 0/3 instead of repeating 3/3 as it does right
// after a flight.
TEST_F(GameManager, AStoredFullSetMakesTheRoomDueAtSceneStart) {
    DataHander::SaveKeyChessValue(3);
    Gamemanager& gm = Play();
    EXPECT_TRUE(DataHander::isOpenChest);
    EXPECT_EQ(gm.CurrentKey(), 0);
    EXPECT_EQ(gm.txtCurrentKey->Text(), "0/3");
    EXPECT_EQ(DataHander::LoadKeyChessValue(), 3) << "kept until the room opens";
}

// Replaying a won key level must not hand out a second key, or one level could fill the whole set.
// The level counter reads 10 again after the replay, so being on a key level is not enough to earn
// a key.
TEST_F(GameManager, AKeyLevelWonTwiceThroughReplayGivesOneKey) {
    Data::currentLevel = 10;
    Data::currentLevelIndex = 9;
    Gamemanager& gm = Play();
    gm.WinLevel();
    // Three seconds cover the key's flight and the opening of the win popup, whose Replay button
    // is tapped next.
    Seconds(3.0f);
    ASSERT_EQ(DataHander::LoadKeyChessValue(), 1);
    ASSERT_TRUE(Shown(Factory().popupWinHandler));
    Tap(Factory().popupWinHandler->ThisSceneObject(), "Panel/Replay");
    ASSERT_TRUE(driver_->StepUntil([&] { return gm.State() == EGameState::Play; }, 120));
    EXPECT_EQ(Data::currentLevel, 10);
    gm.WinLevel();
    // Checked with no step in between, because a win that gives a key has its KeyChess object as
    // soon as WinLevel returns.
    EXPECT_EQ(Keys(), 0);
    Seconds(3.0f);
    EXPECT_EQ(DataHander::LoadKeyChessValue(), 1);
    EXPECT_EQ(gm.CurrentKey(), 1);
}

// The home button waits for the key flight, so the counter area is not cleared while a key is
// still on its way. Level 6 gives no key and has slid out by 1.05 s; level 5 is still in place
// then and is out by 3.05 s.
TEST_F(GameManager, TheButtonsLeaveAtOnceOnALevelWithoutAKeyAndAfterTheFlightOnAKeyLevel) {
    for (int level : {6, 5}) {
        SCOPED_TRACE(level);
        NewProcess();
        Data::currentLevel = level;
        Gamemanager& gm = Play();
        Platform::Transform& home = gm.btnHome->GetSceneObject().GetTransform();
        const float homeX = home.LocalPosition().x;
        gm.WinLevel();
        Seconds(1.05f);  // the slide begins 0.5 s after its start and takes 0.5 s
        EXPECT_FLOAT_EQ(home.LocalPosition().x, level == 6 ? homeX - 500.0f : homeX);
        Seconds(2.0f);
        EXPECT_FLOAT_EQ(home.LocalPosition().x, homeX - 500.0f);
        Stop();
    }
}

// The fill texture belongs to a profile that both backdrops share, so one switch recolours the
// normal and the boss backdrop together. The same sharing means that a scene start has to set the
// light texture again.
TEST_F(GameManager, TheThemeSwitchFlipsTheBackdropsFillForThisSceneOnly) {
    Gamemanager& gm = Play();
    Platform::SpriteShape* profile = gm.ssBackGround.Get();
    ASSERT_NE(profile, nullptr);
    for (auto* bg : {gm.bgNormal.Get(), gm.bgFightBoss.Get()}) {
        auto* shape = bg->GetComponent<Platform::SpriteShapeRenderer>();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->spriteShape.Get(), profile) << "both backdrops share the profile";
    }
    EXPECT_EQ(profile->FillTexture(), gm.textureWhite.Get());
    Script().TapAt(ScreenOf(gm.btnDark->GetSceneObject()));
    driver_->StepUntil([&] { return Script().Done(); }, 1000);
    EXPECT_TRUE(gm.isDark);
    EXPECT_EQ(profile->FillTexture(), gm.textureDark.Get());
    gm.ChangeTheme();
    EXPECT_EQ(profile->FillTexture(), gm.textureWhite.Get());
    // Leaves the theme dark, so that the light start checked after the reload is a real reset and
    // not simply the state left behind.
    gm.ChangeTheme();
    // Not stored: the next gameplay scene starts light again.
    ASSERT_TRUE(engine_->LoadSceneNow("GamePlay"));
    driver_->Step();
    // The manager is looked up again because `gm` belongs to the scene that was just replaced.
    EXPECT_FALSE(Gamemanager::Instance().isDark);
    EXPECT_EQ(Gamemanager::Instance().ssBackGround->FillTexture(), Gamemanager::Instance().textureWhite.Get());
}

TEST_F(GameManager, TheKingdomBadgeShowsWhenSomeStageCostsLessThanTheCoins) {
    Gamemanager& gm = Play();
    // Minus one means no stage has been seen yet. The assertion after the loop stops the test if
    // there are no stages or the lowest price is not positive.
    int cheapest = -1;
    for (const auto& b : Quellbrook::Controller::BuildResource::Instance().GetBuildItems())
        for (const auto& stage : b->item)
            if (cheapest < 0 || stage.price < cheapest) cheapest = stage.price;
    ASSERT_GT(cheapest, 0);
    // The comparison is strict: coins equal to the cheapest price keep the badge hidden, one more
    // shows it. The order turns the badge on and off repeatedly within one scene, so a badge that
    // could not hide again would fail.
    const struct {
        int coins;
        bool shown;
    } cases[] = {{cheapest + 1, true}, {cheapest, false}, {cheapest + 50, true}, {0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        Data::currentCoin = c.coins;
        driver_->Step();
        EXPECT_EQ(gm.notiKingdom->IsActiveSelf(), c.shown);
    }
}

// The hand needs both the level directly after the tutorial level and a tutorial not yet marked
// done. The neighbours on either side, tutorial and tutorial + 2, show none.
TEST_F(GameManager, TheKingdomHandShowsOnTheLevelAfterTheKingdomTutorialLevelUntilItIsDone) {
    // The tutorial level is read in a short run of its own, since the case table needs it before
    // any case starts.
    Start();
    const int tutorial = Quellbrook::Common::Config::LevelTutorialKingdom();
    Stop();
    const struct {
        int level;
        bool done;
        bool hand;
    } cases[] = {{tutorial + 1, false, true}, {tutorial + 1, true, false}, {tutorial, false, false}, {tutorial + 2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.done ? " done" : ""));
        NewProcess();
        Data::currentLevel = c.level;
        // The flag is stored as the text "True" or "False" and has to be in place before Play, as
        // the scene decides about the hand while starting.
        Platform::Prefs::SetString(DataKey::IS_TUTORIAL_KINGDOM, c.done ? "True" : "False");
        Gamemanager& gm = Play();
        ASSERT_EQ(gm.Hand() != nullptr, c.hand);
        if (c.hand) EXPECT_EQ(gm.Hand()->GetTransform().Parent(), &gm.Root()->GetTransform());
        Stop();
    }
}

// Three ways of leaving the level must each remove the hand that was shown. Replay starts the same
// level again, so it ends with a hand too, but a new one.
TEST_F(GameManager, TheKingdomHandGoesOnASkipAndOnTheWayHomeAndIsNeverDoubled) {
    Start();
    const int tutorial = Quellbrook::Common::Config::LevelTutorialKingdom();
    Stop();
    for (const char* leave : {"skip", "home", "replay"}) {
        SCOPED_TRACE(leave);
        NewProcess();
        Data::currentLevel = tutorial + 1;
        Gamemanager& gm = Play();
        VideosReady();
        // Kept as a Ref so the old hand can still be asked about after it is destroyed; the Ref
        // then gives null.
        Platform::Ref<Platform::SceneObject> first = gm.Hand();
        ASSERT_NE(first.Get(), nullptr);
        if (std::string(leave) == "skip") {
            SkipWatched(gm);
            Seconds(0.6f);
            EXPECT_EQ(gm.Hand(), nullptr);
        } else if (std::string(leave) == "home") {
            gm.BackToHome();
            EXPECT_EQ(gm.Hand(), nullptr);
        } else {
            gm.ReplayLevel();
            ASSERT_TRUE(driver_->StepUntil([&] { return gm.State() == EGameState::Play; }, 60));
            EXPECT_NE(gm.Hand(), nullptr);
            EXPECT_NE(gm.Hand(), first.Get());
        }
        // The manager lets go of the hand first, and the object itself is gone after a further
        // step.
        driver_->Step();
        EXPECT_EQ(first.Get(), nullptr) << "destroyed";
        Stop();
    }
}

// Opening goes through a real tap on the button, closing through ClosePopup; Settle lets each
// popup change finish before it is checked.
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
