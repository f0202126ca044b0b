// Forty calendar days of the daily reward, headless at 1/60 s with taps through the scripted
// input and a restart of the whole game every day on the same SQLite store: plain claims,
// videos (one closed early), three skipped days, restarts on a claimed day and on a new
// week's first day before its claim, the skin days of weeks 0 to 2 and the coin days after.
// The coins are checked against the test's own ledger every day.
#include <memory>
#include <string>
#include <vector>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/StartupLoad.h"
#include "game/meta/DayItem.h"
#include "game/meta/PopupDailyReward.h"
#include "game/meta/PopupNewSkin.h"
#include "platform/core/Clock.h"
#include "platform/store/SqliteStore.h"
#include "tests/game/meta/MetaFixture.h"

using namespace MetaTest;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::UI::PopupDailyReward;

namespace {

constexpr int kCoins[] = {50, 75, 100, 150, 200, 250, 500};

class DailyFlow : public MetaFixture {
public:
    void TearDown() override {
        MetaFixture::TearDown();
        Platform::Clock::Reset();
    }
    // A new process on the same store file: holders reset, the start-up load and its roll.
    void Restart() {
        Stop();
        Platform::Prefs::Use(nullptr);
        Platform::Prefs::Use(std::make_shared<Platform::SqliteStore>(folder_ / "prefs.db"));
        NewProcess();
        Quellbrook::Data::StartupLoad::Reset();
        StartScene();
        Quellbrook::Data::StartupLoad::Run(SkinResources::StartupHooks());
        VideosReady();
    }
    PopupDailyReward& Open() {
        Factory().ShowPopupDailyReward([this] { Factory().Hide(); });
        Settle();
        return *dynamic_cast<PopupDailyReward*>(Factory().popupDailyRewardHandler.Get());
    }
    static bool Shown(const Platform::Ref<Kestrelvane::UniUI::UniButton>& b) { return b->GetSceneObject().IsActiveSelf(); }
    void WaitForVideoEnd() {
        ASSERT_TRUE(driver_->StepUntil([] { return !Platform::VideoOverlay::Require().IsShowing(); }, 60 * 10));
    }

    TempFolder folder_;
};

TEST_F(DailyFlow, FortyDaysOfClaimsSkipsAndRestartsMatchTheLedger) {
    auto clock = std::make_shared<Platform::FakeClock>(Platform::DateTime(2026, 1, 20, 9, 30, 0));
    Platform::Clock::Set(clock);
    // The ledger: the day and week the game must offer next, the skin gift flag, the coins.
    int day = 1, week = 0, fishGift = 1, coins = 250, claims = 0;
    std::vector<std::string> skinsGiven;
    std::string selected;
    const std::string skinIds[] = {"clown_fish", "puffer_fish", "royal_fish"};

    for (int date = 0; date < 40; ++date) {
        SCOPED_TRACE("calendar day " + std::to_string(date));
        clock->Set(Platform::DateTime(2026, 1, 20, 9, 30, 0).AddDays(date));
        if (date == 9 || date == 10 || date == 17) continue;  // the player does not come
        Restart();
        if (selected.empty()) selected = Data::currentPlayerID;
        ASSERT_EQ(Data::currentCoin, coins);
        EXPECT_EQ(DataHander::HasGift(), 1);

        PopupDailyReward* p = &Open();
        ASSERT_EQ(p->currentDay, day);
        ASSERT_EQ(p->weekIndex, week);
        EXPECT_EQ(p->itemCurrent->day, day + 7 * week);

        if (day == 1 && week == 1 && claims == 7) {
            // A new week's first day, left unclaimed and restarted: still day 1.
            Tap(p->GetSceneObject(), "Panel/Close");
            Restart();
            p = &Open();
            EXPECT_EQ(p->currentDay, 1);
            EXPECT_EQ(p->weekIndex, 1);
            EXPECT_TRUE(Shown(p->btnClaim));
        }

        if (day == 7) {
            EXPECT_FALSE(Shown(p->btnClaim));
            Tap(p->GetSceneObject(), "Panel/Days/Day7/Bg");
            if (fishGift == 1) {
                auto* shown = dynamic_cast<Quellbrook::UI::PopupNewSkin*>(Factory().popupNewSkinHandler.Get());
                ASSERT_NE(shown, nullptr);
                EXPECT_EQ(shown->skin.id, skinIds[week]);
                skinsGiven.push_back(shown->skin.id);
                Tap(shown->GetSceneObject(), "Panel/Close");
                EXPECT_TRUE(p->GetSceneObject().IsActiveSelf());
                Tap(p->GetSceneObject(), "Panel/Close");
                if (week == 2) fishGift = 0;
            } else {
                coins += 2 * kCoins[6];
            }
        } else if (date == 4) {
            // A video closed early pays nothing; the plain claim afterwards pays.
            Platform::VideoOverlay::Require().SetUnattended(Platform::UnattendedViewer::CloseAfter);
            Tap(p->GetSceneObject(), "Panel/Video");
            WaitForVideoEnd();
            Seconds(3);
            EXPECT_EQ(Data::currentCoin, coins);
            EXPECT_TRUE(Shown(p->btnClaim));
            Tap(p->GetSceneObject(), "Panel/Claim");
            coins += 2 * kCoins[day - 1];
        } else if (date % 3 == 0) {
            Tap(p->GetSceneObject(), "Panel/Video");
            WaitForVideoEnd();
            coins += 4 * kCoins[day - 1];
        } else {
            Tap(p->GetSceneObject(), "Panel/Claim");
            coins += 2 * kCoins[day - 1];
        }
        Seconds(3);
        EXPECT_EQ(Data::currentCoin, coins);
        EXPECT_FALSE(p->GetSceneObject().IsActiveSelf()) << "closed after the claim";
        ++claims;

        if (date == 5) {
            // A second start on the day of a claim: ticked, nothing to claim, nothing paid.
            Restart();
            p = &Open();
            EXPECT_EQ(p->currentDay, day);
            EXPECT_TRUE(p->itemCurrent->stick->GetSceneObject().IsActiveSelf());
            EXPECT_FALSE(Shown(p->btnClaim));
            EXPECT_FALSE(Shown(p->btnClaimByVideo));
            Tap(p->GetSceneObject(), "Panel/Close");
            EXPECT_EQ(Data::currentCoin, coins);
        }

        if (++day > 7) {
            day = 1;
            week = (week + 1) % 4;
        }
    }
    EXPECT_EQ(claims, 37);
    EXPECT_EQ(skinsGiven, (std::vector<std::string>{"clown_fish", "puffer_fish", "royal_fish"}));
    for (const std::string& id : skinsGiven) EXPECT_TRUE(DataHander::LoadIsHasByID(id));
    EXPECT_EQ(DataHander::IsFishGift(), 0);
    EXPECT_EQ(Data::currentPlayerID, selected) << "no daily skin was selected";
}

}  // namespace
