// The daily reward on its authored template, through the popup factory and taps on the real
// input path: what each stored state shows, what each claim pays and stores, and the mends
// (a video grant after a plain claim, a credit after the popup closed, a broken layout, too
// few daily skins).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/meta/DayItem.h"
#include "game/meta/PopupDailyReward.h"
#include "game/meta/PopupNewSkin.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/localization/LanguageTable.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "tests/game/meta/MetaFixture.h"

using namespace MetaTest;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;
using Quellbrook::UI::PopupDailyReward;

namespace {

// The state one test case starts from, written out by Store. Rows fill it by position, so the
// member order matters: {3, 0, 1, 1, {1, 2}} is day 3 of week 0, fish gift flag 1, gift flag 1,
// days 1 and 2 claimed. Days count from 1, weeks from 0.
struct Stored {
    int day, week, fishGift, gift;
    std::vector<int> claimed;
};

// Fixture that sets the stored state first, then opens the popup and reads its tiles back as short
// strings, so a whole screen can be compared in one expectation.
class DailyReward : public MetaFixture {
public:
    // The clock is pinned to 5 March 2026, which is what makes the stored date string "5_3"
    // predictable in the claim test.
    void SetUp() override {
        MetaFixture::SetUp();
        clock_ = std::make_shared<Platform::FakeClock>(Platform::DateTime(2026, 3, 5, 10, 0, 0));
        Platform::Clock::Set(clock_);
    }
    // The base teardown runs while the fake clock is still installed; the clock is put back only
    // afterwards, so the next test does not inherit the fixed date.
    void TearDown() override {
        MetaFixture::TearDown();
        Platform::Clock::Reset();
    }
    // Must run before Open. The days are reset before the listed ones are marked, otherwise a row
    // with no claims would still carry the ticks of the row before it.
    static void Store(const Stored& s) {
        DataHander::curDailyGift = s.day;
        DataHander::weekNumber = s.week;
        DataHander::UpdateFishGift(s.fishGift);
        DataHander::UpdateHasGift(s.gift);
        DataHander::ResetAllDays();
        for (int d : s.claimed) DataHander::UpdateDataDay(d, 1);
    }
    // Shows the popup and waits for it to settle before handing it out. The back callback counts
    // itself and hides the top popup. Tests go on using the reference from an earlier call after
    // reopening, so they rely on the factory keeping one instance.
    PopupDailyReward& Open() {
        Factory().ShowPopupDailyReward([this] {
            ++backs;
            Factory().Hide();
        });
        Settle();
        auto* p = dynamic_cast<PopupDailyReward*>(Factory().popupDailyRewardHandler.Get());
        EXPECT_NE(p, nullptr);
        return *p;
    }
    // Turns a day counted from 1 into a list index, so day 7 is listDay[6]. There is no range
    // check: the list must hold the day asked for.
    static DayItem& Tile(PopupDailyReward& p, int day) { return *p.listDay[static_cast<size_t>(day - 1)]; }
    // 'C' claimed, 'T' today's highlight, 'N' not claimed, for the seven tiles.
    static std::string Faces(PopupDailyReward& p) {
        std::string s;
        for (int d = 1; d <= 7; ++d) {
            DayItem& t = Tile(p, d);
            // Faces are told apart by which sprite object the background shows, not by its look. A
            // sprite that is none of the tile's three gives '?', which matches no expected row.
            const Platform::Sprite* shown = t.bg->GetComponent<Platform::Image>()->GetSprite();
            s += shown == t.dayIsClaimed.Get() ? 'C' : shown == t.dayIsNotClaimed.Get() ? 'T' : shown == t.dayNotClaim.Get() ? 'N' : '?';
        }
        return s;
    }
    // Ticks are read apart from the faces because the two can differ: once day 3 is claimed its
    // tile keeps today's highlight and is ticked too, giving "CCTNNNN" with "1110000".
    static std::string Ticks(PopupDailyReward& p) {
        std::string s;
        for (int d = 1; d <= 7; ++d) s += Tile(p, d).stick->GetSceneObject().IsActiveSelf() ? '1' : '0';
        return s;
    }
    static bool Shown(const Platform::Ref<Kestrelvane::UniUI::UniButton>& b) { return b->GetSceneObject().IsActiveSelf(); }
    // A label without the parameter yields "(none)", so the comparison fails with readable text
    // instead of reading through a null pointer.
    static std::string Watch(PopupDailyReward& p) {
        const std::string* v = p.txtWatch->ParameterValue("VALUE");
        return v ? *v : "(none)";
    }
    // The search includes inactive objects, since in a coin week the preview is there but switched
    // off.
    static Platform::SkeletonAnimation& Preview(PopupDailyReward& p) {
        return *Tile(p, 7).gift->GetComponentInChildren<Platform::SkeletonAnimation>(true);
    }
    // What the seventh tile offers: "skin <name> <term>" or "coins <amount>"; "?" for a mix.
    static std::string Seventh(PopupDailyReward& p) {
        DayItem& t = Tile(p, 7);
        auto* description = t.bg->GetComponentInChildren<Platform::RichLabel>(true);
        auto* coins = t.gift->GetComponentInChildren<Platform::RichLabel>(true);
        const bool skin = Preview(p).GetSceneObject().IsActiveSelf();
        // All three parts have to agree. A visible skin preview with the coin label also visible
        // falls through both branches and ends as "?".
        if (skin && description->GetSceneObject().IsActiveSelf() && !coins->GetSceneObject().IsActiveSelf())
            return "skin " + Preview(p).Skeleton().SkinName() + " " +
                   description->GetSceneObject().GetComponent<Platform::LocalizedTerm>()->Term();
        if (!skin && !description->GetSceneObject().IsActiveSelf() && coins->GetSceneObject().IsActiveSelf())
            return "coins " + Child(coins->GetSceneObject(), "Amount")->GetComponent<Platform::Label>()->Text();
        return "?";
    }
    // Longer than the slowest payout, 0.5 s to a video grant plus 1.25 s to its credit, so a coin
    // still missing afterwards is not merely late.
    void Drain() { Seconds(4); }

    // How often the popup's back callback ran. Each test gets a fresh fixture, so it starts at 0.
    int backs = 0;
    std::shared_ptr<Platform::FakeClock> clock_;
};

TEST_F(DailyReward, EachStoredStateShowsItsTilesButtonsAndSeventhDay) {
    StartScene();
    // Columns are the stored state, then what must be seen. A null watch text means the buttons
    // are hidden and the label is not checked. firstDay is 7 * week + 1, so week 3 starts at 22.
    // The sixth row shows that the fish gift flag matters as well as the week: week 0 with the
    // flag at 0 offers coins.
    const struct Row {
        Stored stored;
        const char* faces;
        const char* ticks;
        bool buttons;
        const char* watch;
        int firstDay;
        const char* seventh;
    } rows[] = {
        {{3, 0, 1, 1, {1, 2}}, "CCTNNNN", "1100000", true, "200", 1, "skin clown DAILY_SKIN_CLOWN"},
        {{3, 0, 1, 0, {1, 2, 3}}, "CCTNNNN", "1110000", false, nullptr, 1, "skin clown DAILY_SKIN_CLOWN"},
        {{1, 1, 1, 1, {}}, "TNNNNNN", "0000000", true, "100", 8, "skin puffer DAILY_SKIN_PUFFER"},
        {{7, 2, 1, 1, {1, 2, 3, 4, 5, 6}}, "CCCCCCT", "1111110", false, nullptr, 15, "skin royal DAILY_SKIN_ROYAL"},
        {{7, 3, 0, 1, {1, 2, 3, 4, 5, 6}}, "CCCCCCT", "1111110", false, nullptr, 22, "coins 500"},
        {{7, 0, 0, 0, {1, 2, 3, 4, 5, 6, 7}}, "CCCCCCT", "1111111", false, nullptr, 1, "coins 500"},
        {{5, 3, 0, 1, {1, 2, 3, 4}}, "CCCCTNN", "1111000", true, "400", 22, "coins 500"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.stored.day) + " of week " + std::to_string(r.stored.week));
        // The state goes in before the popup opens, and the popup is closed at the end of each
        // pass, so every row tests a fresh showing.
        Store(r.stored);
        PopupDailyReward& p = Open();
        EXPECT_EQ(p.currentDay, r.stored.day);
        EXPECT_EQ(p.itemCurrent.Get(), &Tile(p, r.stored.day));
        EXPECT_EQ(Faces(p), r.faces);
        EXPECT_EQ(Ticks(p), r.ticks);
        EXPECT_EQ(Shown(p.btnClaim), r.buttons);
        EXPECT_EQ(Shown(p.btnClaimByVideo), r.buttons);
        if (r.watch) EXPECT_EQ(Watch(p), r.watch);
        // Day numbers run on across weeks: in week 3 the tiles read 22 to 28.
        for (int d = 1; d <= 7; ++d) EXPECT_EQ(Tile(p, d).txtDay->Text(), std::to_string(r.firstDay + d - 1));
        EXPECT_EQ(Tile(p, 3).gift->GetComponentInChildren<Platform::RichLabel>()->Text(), "100");
        EXPECT_EQ(Seventh(p), r.seventh);
        EXPECT_FALSE(DataHander::isKingdom);
        Tap(p.GetSceneObject(), "Panel/Close");
        EXPECT_FALSE(p.GetSceneObject().IsActiveSelf());
    }
    // Each close tap must have called back exactly once, which makes seven for the seven rows.
    EXPECT_EQ(backs, static_cast<int>(std::size(rows)));
}

// Day 3's tile reads 100, so the plain claim pays 200. The order matters: the claim is stored and
// the buttons vanish at the tap, while the coins and the closing come later.
TEST_F(DailyReward, AClaimPaysTwiceTheDaysCoinsStoresTheDayAndClosesAfterTheCredit) {
    StartScene();
    Data::currentCoin = 0;
    Store({3, 0, 1, 1, {1, 2}});
    PopupDailyReward& p = Open();
    Tap(p.GetSceneObject(), "Panel/Claim");
    EXPECT_FALSE(Shown(p.btnClaim));
    EXPECT_FALSE(Shown(p.btnClaimByVideo));
    // Read from the preferences rather than from DataHander's memory, to show that the claim is
    // already stored before any coin has arrived.
    EXPECT_EQ(Platform::Prefs::GetInt(DataKey::KEY_DAY + "3"), 1);
    EXPECT_EQ(Platform::Prefs::GetInt(DataKey::KEY_HASGIFT), 0);
    EXPECT_EQ(Platform::Prefs::GetInt(DataKey::KEY_CURRENT_DAILY_GIFT), 3);
    // Day, then month, of the fake clock's date.
    EXPECT_EQ(Platform::Prefs::GetString(DataKey::KEY_DAILY_REWARD), "5_3");
    EXPECT_TRUE(p.GetSceneObject().IsActiveSelf()) << "open until the credit";
    EXPECT_GT(FramesUntilCoinsChange(), 0);
    EXPECT_EQ(Data::currentCoin, 200);
    // The back callback has run by the time of the credit, but the popup needs the following
    // Settle before it is inactive.
    EXPECT_EQ(backs, 1);
    Settle();
    EXPECT_FALSE(p.GetSceneObject().IsActiveSelf());

    // Reopened on the day of the claim: today ticked and highlighted, nothing to claim.
    Open();
    EXPECT_EQ(Faces(p), "CCTNNNN");
    EXPECT_EQ(Ticks(p), "1110000");
    EXPECT_FALSE(Shown(p.btnClaim));
    EXPECT_FALSE(Shown(p.btnClaimByVideo));
    // The hidden buttons cannot be tapped, so the handlers are called directly. With the gift
    // already taken both must leave the 200 coins alone.
    p.OnClaimButtonPressed();
    p.OnSpecialButtonPressed();
    Drain();
    EXPECT_EQ(Data::currentCoin, 200);
}

TEST_F(DailyReward, AWatchedVideoPaysFourTimesAndAVideoClosedEarlyPaysNothing) {
    StartScene();
    VideosReady();
    Data::currentCoin = 0;
    Store({3, 0, 1, 1, {1, 2}});
    // The simulated viewer closes the video before the reward is earned, so the day must stay on
    // offer: no coins, gift flag still 1, claim button still shown.
    Platform::VideoOverlay::Require().SetUnattended(Platform::UnattendedViewer::CloseAfter);
    PopupDailyReward& p = Open();
    Tap(p.GetSceneObject(), "Panel/Video");
    ASSERT_TRUE(driver_->StepUntil([] { return !Platform::VideoOverlay::Require().IsShowing(); }, 60 * 10));
    Drain();
    EXPECT_EQ(Data::currentCoin, 0);
    EXPECT_TRUE(Shown(p.btnClaim));
    EXPECT_EQ(Platform::Prefs::GetInt(DataKey::KEY_HASGIFT), 1);

    Platform::VideoOverlay::Require().SetUnattended(Platform::UnattendedViewer::Watch);
    // The first video has been used up, so the second tap has to wait until another one is ready.
    // The limit is 600 steps, ten seconds at 60 frames a second.
    ASSERT_TRUE(driver_->StepUntil([] { return Quellbrook::Controller::RewardedVideo::IsReady(); }, 60 * 10));
    Tap(p.GetSceneObject(), "Panel/Video");
    ASSERT_TRUE(driver_->StepUntil([] { return !Platform::VideoOverlay::Require().IsShowing(); }, 60 * 10));
    // 0.5 s to the grant, then the 1.25 s credit.
    EXPECT_NEAR(FramesUntilCoinsChange(), 105, 35);
    // Four times the tile's 100, against twice for the plain claim.
    EXPECT_EQ(Data::currentCoin, 400);
    EXPECT_EQ(Platform::Prefs::GetInt(DataKey::KEY_DAY + "3"), 1);
    EXPECT_EQ(Platform::Prefs::GetInt(DataKey::KEY_HASGIFT), 0);
    EXPECT_EQ(backs, 1);
}

TEST_F(DailyReward, TheSeventhDayGivesTheWeeksSkinInWeeksZeroToTwoThenCoins) {
    StartScene();
    SkinResources::Instance()->ResetID();
    Data::currentCoin = 0;
    // Remembered so that each week can show that winning a daily skin adds it to the owned ones
    // without switching the player to it.
    const std::string selected = Data::currentPlayerID;
    const char* ids[] = {"clown_fish", "puffer_fish", "royal_fish"};
    DataHander::UpdateFishGift(1);
    for (int week = 0; week < 3; ++week) {
        SCOPED_TRACE(week);
        // The fish gift flag is passed on as the previous week left it, not set afresh. It stays 1
        // after weeks 0 and 1 and drops to 0 after week 2, so week 3 starts without a skin to
        // give.
        Store({7, week, DataHander::IsFishGift(), 1, {1, 2, 3, 4, 5, 6}});
        PopupDailyReward& p = Open();
        EXPECT_FALSE(Shown(p.btnClaim));
        EXPECT_FALSE(Shown(p.btnClaimByVideo));
        // On the seventh day the claim buttons are hidden and the tile itself takes the tap.
        Tap(p.GetSceneObject(), "Panel/Days/Day7/Bg");
        auto* shown = dynamic_cast<Quellbrook::UI::PopupNewSkin*>(Factory().popupNewSkinHandler.Get());
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->GetSceneObject().IsActiveSelf());
        EXPECT_EQ(shown->skin.id, ids[week]);
        EXPECT_TRUE(SkinResources::Instance()->GetSkinByID(ids[week])->isHas);
        EXPECT_TRUE(DataHander::LoadIsHasByID(ids[week]));
        EXPECT_EQ(Data::currentPlayerID, selected) << "a daily skin is not selected";
        EXPECT_EQ(Platform::Prefs::GetInt(DataKey::KEY_DAY + "7"), 1);

        // A second press takes nothing more.
        const size_t stacked = Factory().Popup().Count();
        p.OnSpecialButtonPressed();
        Drain();
        EXPECT_EQ(Factory().Popup().Count(), stacked);
        EXPECT_EQ(Data::currentCoin, 0);
        EXPECT_TRUE(p.GetSceneObject().IsActiveSelf()) << "the daily popup stays beneath the new skin";
        EXPECT_EQ(backs, 0);
        EXPECT_EQ(DataHander::IsFishGift(), week < 2 ? 1 : 0);
        // Clears both popups without running the back callback, which is why backs is still 0 in
        // later weeks and reaches 1 only with the coin claim below.
        Factory().HideAll();
        Settle();
    }

    Store({7, 3, DataHander::IsFishGift(), 1, {1, 2, 3, 4, 5, 6}});
    PopupDailyReward& p = Open();
    EXPECT_EQ(Seventh(p), "coins 500");
    Tap(p.GetSceneObject(), "Panel/Days/Day7/Bg");
    Drain();
    // The tile offers 500 and the claim credits twice that.
    EXPECT_EQ(Data::currentCoin, 1000);
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(p.GetSceneObject().IsActiveSelf());

    // The seventh day's button on another day does nothing.
    Store({4, 0, 0, 1, {1, 2, 3}});
    Open();
    // Day 4 is on offer here, so the press must neither pay nor use up the gift.
    p.OnSpecialButtonPressed();
    Drain();
    EXPECT_EQ(Data::currentCoin, 1000);
    EXPECT_EQ(Platform::Prefs::GetInt(DataKey::KEY_HASGIFT), 1);
}

TEST_F(DailyReward, AVideoGrantAfterAPlainClaimPaysNothingAndClosesNoOtherPopup) {
    StartScene();
    VideosReady();
    Data::currentCoin = 0;
    Store({3, 0, 1, 1, {1, 2}});
    PopupDailyReward& p = Open();
    Tap(p.GetSceneObject(), "Panel/Video");
    // Within the 0.5 s between the reward and its grant, the plain claim (the overlay is still
    // up, so straight through the handler).
    ASSERT_TRUE(driver_->StepUntil(
        [] { return Platform::VideoOverlay::Require().CountdownLabel()->Text() == "Reward earned"; }, 60 * 10));
    // One frame past the moment the reward is earned, while its grant is still pending. The plain
    // claim then gets in first and the grant finds the day taken, so the total is 200 and not 600.
    driver_->Step();
    p.OnClaimButtonPressed();
    EXPECT_GT(FramesUntilCoinsChange(), 0);
    EXPECT_EQ(Data::currentCoin, 200);
    Settle();
    // Another popup is put on top before the pending grant can fire. If the grant still ran the
    // back callback, Hide would close this one and backs would reach 2.
    Factory().ShowPopupSetting({});
    Settle();
    Drain();
    EXPECT_EQ(Data::currentCoin, 200);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(Factory().popupSettingHandler->ThisSceneObject().IsActiveSelf());
}

TEST_F(DailyReward, ACreditAfterThePopupClosedLeavesTheNextPopupOpen) {
    StartScene();
    Data::currentCoin = 0;
    Store({2, 0, 1, 1, {1}});
    PopupDailyReward& p = Open();
    Tap(p.GetSceneObject(), "Panel/Claim");
    // Closing comes before the credit is due, so the back callback is used up here. The coins must
    // still arrive, 150 for day 2, but without a second callback that would hide the settings
    // popup.
    Tap(p.GetSceneObject(), "Panel/Close");
    EXPECT_EQ(backs, 1);
    Factory().ShowPopupSetting({});
    Drain();
    EXPECT_EQ(Data::currentCoin, 150);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(Factory().popupSettingHandler->ThisSceneObject().IsActiveSelf());
}

TEST_F(DailyReward, ABrokenLayoutOrAMissingDayNamesThePopupAndOffersNoClaim) {
    StartScene();
    Data::currentCoin = 0;
    Store({3, 0, 1, 1, {1, 2}});
    PopupDailyReward& p = Open();
    Tap(p.GetSceneObject(), "Panel/Close");
    // The tile is only taken out of the list, and this reference lets it be put back. The change
    // lasts into the next Open because the same popup is shown again.
    const Platform::Ref<DayItem> last = p.listDay.back();
    p.listDay.pop_back();
    {
        // Each broken case has its own recorder in its own scope, so a message from one cannot
        // satisfy the checks of the other.
        Platform::LogRecorder log;
        Open();
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Daily reward layout 'PopupDailyReward"));
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "listDay has 6 tiles"));
        EXPECT_FALSE(Shown(p.btnClaim));
        EXPECT_FALSE(Shown(p.btnClaimByVideo));
        EXPECT_FALSE(Shown(p.btnSpecial));
        // Even called directly, the handler must refuse: no coins, and the gift flag stays 1 so
        // the day is not lost to the broken layout.
        p.OnClaimButtonPressed();
        Drain();
        EXPECT_EQ(Data::currentCoin, 0);
        EXPECT_EQ(Platform::Prefs::GetInt(DataKey::KEY_HASGIFT), 1);
        Tap(p.GetSceneObject(), "Panel/Close");
    }
    p.listDay.push_back(last);
    DataHander::curDailyGift = 0;  // no roll ran
    {
        Platform::LogRecorder log;
        Open();
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "no tile for the day on offer, 0"));
        EXPECT_FALSE(Shown(p.btnClaim));
        EXPECT_FALSE(Shown(p.btnSpecial));
        Tap(p.GetSceneObject(), "Panel/Close");
    }
    DataHander::curDailyGift = 3;
    // With the tile and the day restored the same popup offers the claim again, so neither failure
    // leaves a lasting mark on it.
    Open();
    EXPECT_TRUE(Shown(p.btnClaim));
    EXPECT_TRUE(Shown(p.btnSpecial));
}

TEST_F(DailyReward, WithoutTheWeeksDailySkinTheSeventhDayNamesTheCatalogueAndPaysCoins) {
    StartScene();
    SkinResources::Instance()->ResetID();
    // Leaves week 2 without a daily skin although the stored fish gift flag still promises one.
    // The popup has to fall back to 500 coins, paid as 1000.
    SkinResources::Instance()->GetSkinByID("royal_fish")->isDailyReward = false;
    Data::currentCoin = 0;
    Store({7, 2, 1, 1, {1, 2, 3, 4, 5, 6}});
    Platform::LogRecorder log;
    PopupDailyReward& p = Open();
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "SkinResources/SkinResources"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "none for week 2"));
    EXPECT_EQ(Seventh(p), "coins 500");
    Tap(p.GetSceneObject(), "Panel/Days/Day7/Bg");
    Drain();
    EXPECT_EQ(Data::currentCoin, 1000);
    EXPECT_FALSE(SkinResources::Instance()->GetSkinByID("royal_fish")->isHas);
    EXPECT_EQ(Factory().popupNewSkinHandler.Get(), nullptr);
    // The flag is cleared even though coins were paid in place of the skin.
    EXPECT_EQ(DataHander::IsFishGift(), 0);
}

}  // namespace

namespace {

TEST_F(DailyReward, EveryTextItShowsIsATermOfEachLanguageTable) {
    StartScene();
    Store({3, 0, 1, 1, {}});
    PopupDailyReward& p = Open();
    std::vector<std::string> terms;
    // Inactive children are included, so texts hidden in this state are checked too. The skins'
    // descriptions are added separately because the popup shows one week's skin at a time.
    for (auto* t : p.GetSceneObject().GetComponentsInChildren<Platform::LocalizedTerm>(true)) terms.push_back(t->term);
    for (const SkinData* s : SkinResources::Instance()->GetSkinDaily()) terms.push_back(s->description);
    // Guards against an empty or nearly empty list, with which the loops below would pass without
    // checking anything.
    EXPECT_GE(terms.size(), 10u);
    for (const char* language : {"English", "French", "German", "Spanish"}) {
        const Platform::LanguageTable table = Platform::LanguageTable::Load(
            std::filesystem::path(QUELLBROOK_ASSETS_DIR) / "localization" / (std::string(language) + ".json"));
        for (const std::string& term : terms) EXPECT_NE(table.Find(term), nullptr) << language << ": " << term;
    }
}

}  // namespace
