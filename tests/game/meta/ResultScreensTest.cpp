// The win and lose popups on their authored templates, with recorded callbacks in place of
// the game manager: set-up per level, the flask and the progress row, the coins of next and
// claim, replay's rollback, and the gift or chest room a win opens.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/meta/PopupChess.h"
#include "game/meta/PopupGift.h"
#include "game/screens/FlaskController.h"
#include "game/screens/PopupLose.h"
#include "game/screens/PopupWin.h"
#include "game/screens/ProcessController.h"
#include "game/services/CrossAdsManager.h"
#include "platform/animation/Animator.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/services/ExternalLinks.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "tests/game/meta/MetaFixture.h"

using namespace MetaTest;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::UI::PopupLose;
using Quellbrook::UI::PopupWin;

namespace {

// A store that records the keys written, so a popup that must store nothing can be caught.
class CountingStore final : public Platform::KeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return entries_.find(key) != entries_.end(); }
    // The key is noted on each write, even when the value does not change, so a needless save is
    // caught too. Repeated keys stay in the list.
    void SetInt(std::string_view key, int value) override {
        writes.emplace_back(key);
        entries_.insert_or_assign(std::string(key), value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        writes.emplace_back(key);
        entries_.insert_or_assign(std::string(key), std::string(value));
    }
    // Looks the key up first and erases by iterator, since erasing straight from a string view is
    // not available in the older standard library. Deletions are not noted among the writes.
    void DeleteKey(std::string_view key) override {
        if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
    }
    void DeleteAll() override { entries_.clear(); }
    // Keys in the order they were written. Tests clear the list just before the action they
    // examine and then compare order as well as content.
    std::vector<std::string> writes;

protected:
    // Gives nothing both for a missing key and for one that holds a string, so the caller's
    // default applies instead of an exception from the variant.
    std::optional<int> FindInt(std::string_view key) const override {
        auto it = entries_.find(key);
        if (it == entries_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
        return std::get<int>(it->second);
    }
    std::optional<std::string> FindString(std::string_view key) const override {
        auto it = entries_.find(key);
        if (it == entries_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
        return std::get<std::string>(it->second);
    }

private:
    // The transparent comparator lets the lookups take a string view without building a string for
    // each one.
    std::map<std::string, std::variant<int, std::string>, std::less<>> entries_;
};

// Opens the win and lose popups with callbacks that write to a list. Because the callbacks do none
// of the game manager's work, a change in coins, levels or stored keys must come from the popup
// itself.
class ResultScreens : public MetaFixture {
public:
    // The counting store is made here but put to use only in Begin. A test that calls Begin
    // several times keeps the same store and its entries, so Won has to overwrite the state each
    // time.
    void SetUp() override {
        MetaFixture::SetUp();
        counting_ = std::make_shared<CountingStore>();
        Platform::Prefs::Use(store_);
        NewProcess();
    }
    // The state a win leaves before its popup: `won` was won, the counters advanced and saved.
    void Won(int won, int precent, int process) {
        // After a win the level counts from one and already names the next level, while the index
        // counts from zero: winning 5 leaves level 6 and index 5.
        Data::currentLevel = won + 1;
        Data::currentLevelIndex = won;
        Quellbrook::Data::DataController::SaveCurrentLevel();
        Quellbrook::Data::DataController::SaveCurrentLevelIndex();
        DataHander::precentCurrent = precent;
        DataHander::SavePrecentCurrent();
        DataHander::processIndex = process;
        DataHander::SaveProcessIndex();
    }
    // The scene, then the recording store (the engine's start sets its own).
    void Begin() {
        StartScene();
        Platform::Prefs::Use(counting_);
    }
    PopupWin& OpenWin() {
        // The next and claim callbacks note the coins at the moment they run, so "next@0" shows
        // that the credit had not landed yet. Only the close callback hides the popup; after the
        // others it stays open for further checks.
        Factory().ShowPopupWin([this] { calls.push_back("close"); Factory().Hide(); },
                               [this] { calls.push_back("next@" + std::to_string(Data::currentCoin)); },
                               [this] { calls.push_back("claim@" + std::to_string(Data::currentCoin)); },
                               [this] { calls.push_back("home"); }, [this] { calls.push_back("replay"); });
        return *dynamic_cast<PopupWin*>(Factory().popupWinHandler.Get());
    }
    PopupLose& OpenLose() {
        // The order of the callbacks differs from the win popup's: replay, skip, close, home.
        // Again only close hides the popup.
        Factory().ShowPopupLose([this] { calls.push_back("replay"); }, [this] { calls.push_back("skip"); },
                                [this] { calls.push_back("close"); Factory().Hide(); }, [this] { calls.push_back("home"); });
        return *dynamic_cast<PopupLose*>(Factory().popupLoseHandler.Get());
    }
    // The popup of `won` won with no coins yet, once next has grown in.
    PopupWin& OpenGrownWin(int won) {
        // An empty flask and the first icon keep the gift and the row's wrap out of tests that are
        // about the buttons.
        Won(won, 0, 0);
        Data::currentCoin = 0;
        PopupWin& win = OpenWin();
        Seconds(1.6);
        return win;
    }
    static bool Shown(const Platform::Ref<Kestrelvane::UniUI::UniButton>& b) { return b->GetSceneObject().IsActiveSelf(); }
    static std::string Param(const Platform::Ref<Platform::LocalizedTerm>& t, const std::string& name) {
        const std::string* v = t->ParameterValue(name);
        return v ? *v : "(none)";
    }
    static std::string Percent(const PopupWin& w) { return w.flaskCtl->percent->Text(); }
    // The default of -99 is a value the game does not store in these tests, so a key that was
    // never written cannot pass for a stored 0.
    static int Stored(const std::string& key) { return Platform::Prefs::GetInt(key, -99); }
    bool ChessOpen() {
        // The handler is null until the popup is first asked for and stays set after a hide, so
        // both the pointer and the active flag have to be looked at.
        auto* h = Factory().popupChessHandler.Get();
        return h != nullptr && h->ThisSceneObject().IsActiveSelf();
    }
    bool RateOpen() {
        auto* h = Factory().popupRateHandler.Get();
        return h != nullptr && h->ThisSceneObject().IsActiveSelf();
    }
    bool GiftOpen() {
        auto* h = Factory().popupGiftHandler.Get();
        return h != nullptr && h->ThisSceneObject().IsActiveSelf();
    }
    int Count(const std::string& clip) {
        int n = 0;
        // Matches part of the clip's name and adds one for each hit, so a short name also counts
        // longer ones that contain it.
        for (const std::string& c : Recorder().Played()) n += c.find(clip) != std::string::npos;
        return n;
    }

    // Shared with the preferences while in use; the fixture's own reference lets the tests read
    // the writes directly.
    std::shared_ptr<CountingStore> counting_;
    std::vector<std::string> calls;
};

TEST_F(ResultScreens, TheWinPopupPaysTheLevelAndOffersTheBossAfterTheFourthOfABlock) {
    struct Case { int won; bool boss; int claim; std::string video; };
    // Levels come in blocks of five with the boss last. Winning 4 makes level 5 next, so the boss
    // button takes the place of next. Winning the boss level 5 pays 100 instead of 50, and the
    // video label shows five times the claim.
    for (const Case& c : {Case{4, true, 50, "250"}, Case{5, false, 100, "500"}, Case{3, false, 50, "250"}}) {
        SCOPED_TRACE(c.won);
        // Each case gets a new scene, ended by Stop at the bottom of the loop, so no button state
        // is carried over from the case before.
        Begin();
        Won(c.won, 0, 0);
        Data::currentCoin = 0;
        calls.clear();
        Recorder().Clear();
        PopupWin& win = OpenWin();
        EXPECT_EQ(Count("WinGame"), 1);
        EXPECT_FALSE(RateOpen()) << "only after the rate level";
        EXPECT_EQ(Shown(win.btnFightBoss), c.boss);
        EXPECT_EQ(Shown(win.btnNext), !c.boss);
        EXPECT_EQ(win.claimValue, c.claim);
        EXPECT_EQ(win.txtScore->Text(), "+" + std::to_string(c.claim));
        EXPECT_EQ(Param(win.txtWatchVideo, "VALUE"), c.video);
        // The popup names the level just won, although the current level has already moved on by
        // one.
        EXPECT_EQ(Param(win.txtLevel, "LEVEL"), std::to_string(c.won));
        EXPECT_FLOAT_EQ(win.btnNext->GetTransform().LocalScale().x, 0.0f) << "next grows in later";
        Seconds(1.6);
        EXPECT_FLOAT_EQ(win.btnNext->GetTransform().LocalScale().x, 1.0f);
        // Both buttons lead to the same next callback and the same credit; only the one on show
        // differs.
        Tap(win.GetSceneObject(), c.boss ? "Panel/FightBoss" : "Panel/Next");
        EXPECT_FALSE(Shown(win.btnClaimX5));
        EXPECT_TRUE(Shown(win.btnReplay));
        // Replay stays visible but dead once the reward has started, so the win cannot be rolled
        // back while its coins are being paid.
        EXPECT_FALSE(win.btnReplay->Interactable());
        Seconds(1.0);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0], "next@0") << "the callback runs before the credit";
        // The credit is twice the value shown: 50 pays 100, and the boss level's 100 pays 200.
        EXPECT_EQ(Data::currentCoin, 2 * c.claim);
        EXPECT_EQ(Count("CoinMove"), 2) << "as the burst flies and as the coins land";
        Stop();
    }
}

TEST_F(ResultScreens, AWatchedVideoClaimPaysTwiceTheMultipliedValue) {
    Begin();
    VideosReady();
    PopupWin& win = OpenGrownWin(5);
    Tap(win.GetSceneObject(), "Panel/ClaimX5");
    EXPECT_GT(FramesUntilCoinsChange(), 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "claim@0");
    // Level 5 is worth 100; five times that is 500, and the credit doubles it to 1000.
    EXPECT_EQ(Data::currentCoin, 1000);
}

// A viewer who closes the video as soon as it has earned finds next still live for the half
// second before the claim pays: the reward that starts first is the only one.
TEST_F(ResultScreens, NextPressedBeforeAWatchedClaimPaysIsTheOnlyReward) {
    Begin();
    VideosReady();
    Platform::VideoOverlay& video = Platform::VideoOverlay::Require();
    // With no unattended viewer the video stays up until the test closes it, which lets the test
    // pick the moment.
    video.SetUnattended(Platform::UnattendedViewer::None);
    PopupWin& win = OpenGrownWin(5);
    Platform::SceneObject* claim = Child(win.GetSceneObject(), "Panel/ClaimX5");
    Script().TapAt(ScreenOf(*claim));
    // Waits for the overlay before counting the five seconds, so the time the tap and the opening
    // take does not shorten the viewing.
    ASSERT_GT(FramesUntil([&] { return video.IsShowing(); }), 0);
    Seconds(5.05);  // the stand-in's five seconds, earned
    video.Close();
    // Must follow the close directly: the claim pays half a second later, and the point is to have
    // next start within that time.
    Tap(win.GetSceneObject(), "Panel/Next");
    Seconds(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"next@0"}));
    // Twice the 100 of level 5. If the claim had paid as well, another 1000 would have been added
    // and its callback would be in the list.
    EXPECT_EQ(Data::currentCoin, 200);
}

// The buttons go with the press; the next callback and then the credit come one second later.
TEST_F(ResultScreens, NextPaysOneSecondAfterThePress) {
    Begin();
    PopupWin& win = OpenGrownWin(5);
    // Taps directly, because the settling frames of Tap() would pass before the count begins.
    Script().TapAt(ScreenOf(win.btnNext->GetSceneObject()));
    // The button disappearing marks the frame of the press, and the second is measured from there
    // rather than from the start of the touch.
    const int pressed = FramesUntil([&] { return !Shown(win.btnNext); });
    ASSERT_GT(pressed, 0);
    const int paid = FramesUntilCoinsChange();
    EXPECT_EQ(paid, 60) << "one second after the press";
    EXPECT_EQ(calls, (std::vector<std::string>{"next@0"})) << "the callback before the credit";
    EXPECT_EQ(Data::currentCoin, 200);
}

TEST_F(ResultScreens, HomeWithinTheSecondClosesWithoutCallbackOrCoins) {
    Begin();
    PopupWin& win = OpenGrownWin(2);
    Tap(win.GetSceneObject(), "Panel/Next");
    // Close runs its own callback and then home. Closing has to drop the pending next reward, so
    // neither its callback nor its coins may turn up later.
    Tap(win.GetSceneObject(), "Panel/Close");
    // Three seconds are well past the one-second delay, so a reward that survived the close would
    // have shown itself.
    Seconds(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "home"}));
    EXPECT_EQ(Data::currentCoin, 0);
}

TEST_F(ResultScreens, TheRatePromptOpensAfterTheRateLevel) {
    Begin();
    // Level 15 is the one that brings the rate prompt; the wins of 3, 4 and 5 elsewhere in these
    // tests must not.
    Won(15, 0, 0);
    OpenWin();
    Settle();
    ASSERT_NE(Factory().popupRateHandler.Get(), nullptr);
    EXPECT_TRUE(Factory().popupRateHandler->ThisSceneObject().IsActiveSelf());
}

TEST_F(ResultScreens, TheCrossPromotionShowsAndAnswersOnlyWhenSwitchedOn) {
    // The setting belongs to the engine's loaded tunables: each run starts from the authored one.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        Begin();
        Quellbrook::Common::Config::SetIsShowCrossAds(on);
        // The record of opened links is global, so it is emptied to make the count of one below
        // belong to this tap.
        Platform::ExternalLinks::ClearRecord();
        Won(2, 0, 0);
        PopupWin& win = OpenWin();
        Settle();
        EXPECT_EQ(win.groupCrossAds->IsActiveSelf(), on);
        // When the promotion is off its button is not only hidden but has no listener at all, so
        // no press could open the link.
        EXPECT_EQ(win.btnCrossAdsDravenholt->OnClick().Count(), on ? 1u : 0u);
        if (on) {
            Tap(win.GetSceneObject(), "Panel/CrossAds/Promo");
            const auto opened = Platform::ExternalLinks::Opened();
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].url, CrossAdsManager::URL_ANDROID_DRAVENHOLT());
        }
        Stop();
    }
}

TEST_F(ResultScreens, TheFlaskStepsHalfASecondAfterTheWinAndAFullFlaskOffersTheGift) {
    Begin();
    Won(3, 80, 0);
    PopupWin& win = OpenWin();
    // Reads the store at 0.4 and then at 0.6 seconds, on either side of the half-second wait
    // before the flask moves from 80 to 90.
    Seconds(0.4);
    EXPECT_EQ(Stored(Quellbrook::Data::DataKey::KEY_PRECENT), 80);
    Seconds(0.2);
    EXPECT_EQ(Stored(Quellbrook::Data::DataKey::KEY_PRECENT), 90) << "stored as the step starts";
    // The store is ahead of the picture: 90 is saved as the step begins, and the label and water
    // reach it only after the animation.
    Seconds(0.6);
    EXPECT_EQ(Percent(win), "90%");
    EXPECT_NEAR(win.flaskCtl->water->FillAmount(), 0.9f, 1e-4f);
    EXPECT_FALSE(GiftOpen());
    Factory().HideAll();
    Settle();

    SkinResources::Instance()->ResetID();
    DataHander::isOpenChest = true;
    Recorder().Clear();
    // One more step of 10 takes the flask from 90 to 100 and so makes it full.
    Won(4, 90, 1);
    OpenWin();
    Settle();
    EXPECT_TRUE(GiftOpen());
    Seconds(1.5);
    EXPECT_EQ(Percent(win), "100%");
    // The label still shows the full flask while the store already holds 0, so leaving the game
    // now would not give the same gift twice.
    EXPECT_EQ(Stored(Quellbrook::Data::DataKey::KEY_PRECENT), 0);
    EXPECT_EQ(Count("TapFish"), 0) << "no cheer on the gift branch";
    EXPECT_TRUE(DataHander::isOpenChest) << "the room waits for the gift to close";
    EXPECT_FALSE(ChessOpen());
}

TEST_F(ResultScreens, AFullFlaskWithNothingToGiveLeavesADueRoomDue) {
    Begin();
    SkinResources* skins = SkinResources::Instance();
    // Marks the skins as owned one by one, which leaves a full flask with nothing to offer.
    for (const SkinData& s : skins->skins) skins->SetIsHasSkin(s.id);
    DataHander::isOpenChest = true;
    Won(7, 90, 1);
    OpenWin();
    Seconds(1);
    EXPECT_FALSE(GiftOpen());
    EXPECT_FALSE(ChessOpen());
    // The full flask takes precedence over the room even when there is no gift, so the flag stays
    // up for a later win.
    EXPECT_TRUE(DataHander::isOpenChest);
}

TEST_F(ResultScreens, ADueRoomOpensAQuarterSecondAfterTheWinPopup) {
    Begin();
    DataHander::isOpenChest = true;
    // A flask at 30 does not fill, so this win takes the branch that may open the room.
    Won(5, 30, 4);
    OpenWin();
    EXPECT_FALSE(DataHander::isOpenChest) << "cleared as the room is planned";
    // The checks fall at 0.2 and 0.3 seconds, on either side of the quarter-second delay.
    Seconds(0.2);
    EXPECT_FALSE(ChessOpen());
    Seconds(0.1);
    EXPECT_TRUE(ChessOpen());
    Seconds(1.2);
    EXPECT_EQ(Count("TapFish"), 1) << "the fish cheers";
}

TEST_F(ResultScreens, TheRowLightsTheNextIconAndWrapsAfterTheBoss) {
    Begin();
    Won(3, 0, 1);
    PopupWin& win = OpenWin();
    auto& row = *win.processCtl;
    // The index moves from 1 to 2 and is saved during set-up, while the picture changes only after
    // the half-second wait. The icon is therefore still inactive in the next check.
    EXPECT_EQ(Stored(Quellbrook::Data::DataKey::KEY_PROCESSINDEX), 2) << "stored at once";
    EXPECT_FALSE(row.icons[2]->GetSceneObject().GetComponent<Platform::Animator>()->GetBool("active"));
    Seconds(0.45);
    EXPECT_EQ(Count("Process"), 0);
    Seconds(0.1);
    EXPECT_EQ(Count("Process"), 1) << "half a second after the set-up";
    Seconds(0.55);
    // Five icons have four gaps between them, so icon 2 fills the line to 2 / 4.
    EXPECT_NEAR(row.processLine->FillAmount(), 0.5f, 1e-4f);
    EXPECT_TRUE(row.icons[2]->GetSceneObject().GetComponent<Platform::Animator>()->GetBool("active"));
    EXPECT_EQ(row.icons[2]->GetSprite(), row.processIconAble.Get());
    EXPECT_EQ(row.icons[3]->GetSprite(), row.processIconDisable.Get());
    Factory().HideAll();
    Settle();

    // Index 4 is the boss's place and the last of the row, so one more step goes back to 0 instead
    // of to 5.
    Won(5, 0, 4);
    OpenWin();
    EXPECT_EQ(DataHander::processIndex, 0);
    Seconds(1.1);
    // The row taken from the first popup is still valid, because hiding keeps the popup and the
    // next show reuses it. The boss place has its own pair of sprites, so its dimmed look is
    // checked separately.
    EXPECT_EQ(row.icons[0]->GetSprite(), row.processIconAble.Get());
    EXPECT_EQ(row.icons[4]->GetSprite(), row.processIconBossDisable.Get());
    EXPECT_NEAR(row.processLine->FillAmount(), 0.0f, 1e-4f);
}

TEST_F(ResultScreens, ReplayUndoesTheWinsAdvanceAndStopsAtZero) {
    Begin();
    Won(5, 20, 2);  // after the win's steps: icon 3, flask 30
    PopupWin& win = OpenWin();
    Seconds(1.6);
    ASSERT_EQ(DataHander::processIndex, 3);
    ASSERT_EQ(DataHander::precentCurrent, 30);
    // Opening the popup has already saved the icon and the flask. Clearing the list leaves only
    // what replay writes.
    counting_->writes.clear();
    Tap(win.GetSceneObject(), "Panel/Replay");
    EXPECT_EQ(calls, (std::vector<std::string>{"replay"}));
    // Replay takes back one step of each counter: level 6 to 5, index 5 to 4, icon 3 to 2 and
    // flask 30 to 20.
    EXPECT_EQ(Data::currentLevel, 5);
    EXPECT_EQ(Data::currentLevelIndex, 4);
    EXPECT_EQ(Stored(Quellbrook::Data::DataKey::KEY_PROCESSINDEX), 2);
    EXPECT_EQ(Stored(Quellbrook::Data::DataKey::KEY_PRECENT), 20);
    using Quellbrook::Data::DataKey;
    // The four keys must be written once each and in this order; a further save would also fail
    // the comparison.
    EXPECT_EQ(counting_->writes, (std::vector<std::string>{DataKey::KEY_PROCESSINDEX, DataKey::KEY_PRECENT,
                                                           DataKey::CURRENT_LEVEL, DataKey::CURRENT_LEVEL_INDEX}));
    Factory().HideAll();
    Settle();

    // A win that completed the row and the flask: both are back at 0 and stay there.
    calls.clear();
    SkinResources* skins = SkinResources::Instance();
    // With the skins owned, the full flask opens no gift popup that would cover the replay button.
    for (const SkinData& s : skins->skins) skins->SetIsHasSkin(s.id);
    // Both counters are one step from their end: the icon goes from 4 to 0, and the flask from 90
    // to 100 and then to 0.
    Won(10, 90, 4);
    OpenWin();
    Seconds(1.6);
    ASSERT_EQ(DataHander::processIndex, 0);
    ASSERT_EQ(DataHander::precentCurrent, 0);
    Tap(win.GetSceneObject(), "Panel/Replay");
    // Taking a step off 0 would give -1 for the icon and -10 for the flask, so both are held at 0.
    EXPECT_EQ(DataHander::processIndex, 0);
    EXPECT_EQ(DataHander::precentCurrent, 0);
}

TEST_F(ResultScreens, TheLosePopupShowsTheStoredStateAndStoresNothing) {
    Begin();
    // Set directly and not through Won: a loss does not advance the counters, so the popup names
    // the current level itself, 7, and not the one before it.
    Data::currentLevel = 7;
    DataHander::precentCurrent = 40;
    DataHander::SavePrecentCurrent();
    DataHander::processIndex = 1;
    DataHander::SaveProcessIndex();
    counting_->writes.clear();
    Recorder().Clear();
    PopupLose& lose = OpenLose();
    driver_->Step();
    EXPECT_EQ(Count("LoseGame"), 1);
    EXPECT_EQ(Param(lose.txtLevel, "LEVEL"), "7");
    EXPECT_EQ(lose.flaskCtl->percent->Text(), "40%");
    EXPECT_NEAR(lose.flaskCtl->water->FillAmount(), 0.4f, 1e-4f);
    // Icon 1 of five stands at the first of four gaps, so the line is filled to 1 / 4. The lose
    // popup shows this at once, without the win popup's wait and step.
    EXPECT_NEAR(lose.processCtl->processLine->FillAmount(), 0.25f, 1e-4f);
    EXPECT_EQ(lose.processCtl->icons[1]->GetSprite(), lose.processCtl->processIconAble.Get());
    EXPECT_FALSE(DataHander::isWin);
    EXPECT_FLOAT_EQ(lose.btnReplay->GetTransform().LocalScale().x, 0.0f);
    Seconds(1.6);
    EXPECT_FLOAT_EQ(lose.btnReplay->GetTransform().LocalScale().x, 1.0f);
    // Replay and skip leave the popup open because the test's callbacks only record, so three
    // buttons can be tried in a row.
    Tap(lose.GetSceneObject(), "Panel/Replay");
    Tap(lose.GetSceneObject(), "Panel/Skip");
    Tap(lose.GetSceneObject(), "Panel/Close");
    EXPECT_EQ(calls, (std::vector<std::string>{"replay", "skip", "close", "home"}));
    // Showing the popup and using its buttons must leave the saved progress alone, unlike a win,
    // which saves the flask and the icon.
    EXPECT_TRUE(counting_->writes.empty());
}

// Closed before its half-second wait ends, the popup skips the flask's step and the line's
// tween; the icon index was stored at set-up.
TEST_F(ResultScreens, ClosingWithinHalfASecondSkipsTheFlaskStep) {
    Begin();
    Won(3, 40, 1);
    PopupWin& win = OpenWin();
    // Inside the half-second wait, so the flask's step is still ahead when the popup is hidden.
    Seconds(0.3);
    Factory().HideAll();
    Seconds(1.5);
    EXPECT_EQ(Stored(Quellbrook::Data::DataKey::KEY_PRECENT), 40);
    EXPECT_EQ(Percent(win), "40%");
    // The icon's step from 1 to 2 was saved at set-up and is not taken back by the early close,
    // while the flask stays at 40.
    EXPECT_EQ(Stored(Quellbrook::Data::DataKey::KEY_PROCESSINDEX), 2);
    EXPECT_EQ(Count("Process"), 0);
}

// From a new game every win lights the next level's place in its block of five, the boss
// icon before every boss level, and the tenth win empties the flask.
TEST_F(ResultScreens, FromANewGameTheLitIconIsTheNextLevelsPlaceInItsBlock) {
    Begin();
    Data::currentLevel = 1;
    Data::currentLevelIndex = 0;
    PopupWin* win = nullptr;
    for (int won = 1; won <= 12; ++won) {
        SCOPED_TRACE(won);
        // The counters are moved by hand and not through Won, which would overwrite the icon and
        // the flask. Here both must carry over from one win to the next on their own.
        Data::currentLevel += 1;
        Data::currentLevelIndex += 1;
        win = &OpenWin();
        Seconds(1.1);
        // After win 4 the level is 5 and the place is 4, the boss. After win 5 the level is 6 and
        // the place is 0 again.
        const int place = (Data::currentLevel - 1) % 5;
        EXPECT_EQ(DataHander::processIndex, place);
        EXPECT_EQ(Stored(Quellbrook::Data::DataKey::KEY_PROCESSINDEX), place);
        const auto& row = *win->processCtl;
        EXPECT_EQ(row.icons[static_cast<size_t>(place)]->GetSprite(),
                  place == 4 ? row.processIconBossAble.Get() : row.processIconAble.Get());
        // Ten for each win, starting over at 100: win 9 stores 90, win 10 stores 0 and win 12
        // stores 20.
        EXPECT_EQ(Stored(Quellbrook::Data::DataKey::KEY_PRECENT), won * 10 % 100);
        // Also clears away a gift or rate popup that a win may have opened, so the next show
        // starts with nothing on top.
        Factory().HideAll();
        Settle();
    }
    EXPECT_EQ(Percent(*win), "20%");
}

// A press shrinks the button on its way out; the next show must still grow it to its
// authored size, and a press on the grown button must leave it there.
TEST_F(ResultScreens, TheGrowingButtonsComeBackAtTheirSizeOnEveryShow) {
    Begin();
    Won(6, 0, 0);
    // Two rounds on the same popup: the first press leaves the button's scale disturbed, and the
    // second show has to recover from that.
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        PopupWin& win = OpenWin();
        Seconds(1.6);
        EXPECT_FLOAT_EQ(win.btnNext->GetTransform().LocalScale().x, 1.0f);
        Tap(win.GetSceneObject(), "Panel/Next");
        Seconds(1.0);
        Factory().HideAll();
        Settle();
    }
    // The second entry shows 100 coins because the first round paid twice the 50 of level 6. It
    // also shows that the reward works again after a reopening.
    EXPECT_EQ(calls, (std::vector<std::string>{"next@0", "next@100"}));
    // The same check for the lose popup, where replay is the button that grows in.
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        PopupLose& lose = OpenLose();
        Seconds(1.6);
        EXPECT_FLOAT_EQ(lose.btnReplay->GetTransform().LocalScale().x, 1.0f);
        Tap(lose.GetSceneObject(), "Panel/Replay");
        EXPECT_FLOAT_EQ(lose.btnReplay->GetTransform().LocalScale().x, 1.0f) << "the press springs back to its size";
        Factory().HideAll();
        Settle();
    }
}

}  // namespace
