/*
 * Checks which daily gift is offered after a start, given what earlier runs left in the store.
 * Each test seeds or claims through the store, calls NewProcess() to stand for a restart, then
 * runs LoadDataDaily() and compares both DataHander's static fields and the stored keys. The first
 * test covers single starts from many stored states; the second follows one player over several
 * restarts and claims.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "platform/core/TextForms.h"
#include "tests/game/flow/SavedDataFixture.h"

using namespace Quellbrook::Data;

namespace {

void Claim() {
    // What the daily popup writes when the player takes the day on offer.
    DataHander::SaveDailyGift();
    DataHander::UpdateHasGift(0);
    DataHander::HasClaimReward();
}

// The key of one day of the week, 1 to 7: DayKey(3) is KEY_DAY followed by "3".
std::string DayKey(int n) { return DataKey::KEY_DAY + Platform::TextForms::FormatInt(n); }

}  // namespace

// Today is 10 March 2026 on the fake clock.
TEST_F(SavedData, TheDailyRollOverStoredStates) {
    struct Case {
        const char* name;
        // An empty optional means the key is not written at all, which differs from a stored 0.
        std::optional<int> lastDay, week;
        // Day and month joined by an underscore, without a year: "9_3" is 9 March, the day before
        // the fake today.
        const char* lastClaim;  // null: never claimed
        int gift;
        // Expected.
        int offered, weekNow;
        // Empty here means the key must still be absent after the load.
        std::optional<int> storedDay, storedWeek;
        int giftNow;
        bool newWeek;
    };
    // With day 3 claimed on "9_3", the load offers day 4 but leaves the stored day at 3, since
    // only a claim advances it. After day 7 of week 1 it offers day 1 of week 2 and stores day 0;
    // after week 3 the week wraps to 0. A stored week of 5 is read as week 0 but not rewritten.
    const Case cases[] = {
        {"first start", {}, {}, nullptr, 1, 1, 0, {}, {}, 1, false},
        {"same day as the claim", 3, 1, "10_3", 0, 3, 1, 3, 1, 0, false},
        {"claim on this date a year ago", 3, 1, "10_3", 0, 3, 1, 3, 1, 0, false},
        {"next day", 3, 1, "9_3", 0, 4, 1, 3, 1, 1, false},
        {"several days later", 3, 1, "21_2", 0, 4, 1, 3, 1, 1, false},
        {"day 6 claimed", 6, 2, "9_3", 0, 7, 2, 6, 2, 1, false},
        {"after day 7", 7, 1, "9_3", 0, 1, 2, 0, 2, 1, true},
        {"after day 7 of week 3", 7, 3, "9_3", 0, 1, 0, 0, 0, 1, true},
        {"week out of range", 2, 5, "9_3", 0, 3, 0, 2, 5, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so keys of the previous case must go first.
        store->DeleteAll();
        if (c.lastDay) store->SetInt(DataKey::KEY_CURRENT_DAILY_GIFT, *c.lastDay);
        if (c.week) store->SetInt(DataKey::KEY_CURRENT_WEEK, *c.week);
        if (c.lastClaim) store->SetString(DataKey::KEY_DAILY_REWARD, c.lastClaim);
        store->SetInt(DataKey::KEY_HASGIFT, c.gift);
        // All seven day marks start at 1, so the check at the end can tell a new week, which
        // clears them to 0, from any other start, which leaves them alone.
        for (int n = 1; n <= 7; ++n) store->SetInt(DayKey(n), 1);
        NewProcess();

        DataHander::LoadDataDaily();
        EXPECT_EQ(DataHander::curDailyGift, c.offered);
        EXPECT_EQ(DataHander::weekNumber, c.weekNow);
        EXPECT_EQ(store->Int(DataKey::KEY_CURRENT_DAILY_GIFT), c.storedDay);
        EXPECT_EQ(store->Int(DataKey::KEY_CURRENT_WEEK), c.storedWeek);
        EXPECT_EQ(store->Int(DataKey::KEY_HASGIFT), c.giftNow);
        EXPECT_EQ(DataHander::cantakegiftdaily, c.newWeek);
        for (int n = 1; n <= 7; ++n) EXPECT_EQ(store->Int(DayKey(n)), c.newWeek ? 0 : 1) << "day " << n;
    }
}

TEST_F(SavedData, ANewWeekSurvivesARestartBeforeItsFirstClaim) {
    // Day 7 of week 0 was claimed yesterday, so the first load already rolls over to day 1 of week
    // 1.
    store->SetInt(DataKey::KEY_CURRENT_DAILY_GIFT, 7);
    store->SetInt(DataKey::KEY_CURRENT_WEEK, 0);
    store->SetString(DataKey::KEY_DAILY_REWARD, "9_3");
    DataHander::LoadDataDaily();
    ASSERT_EQ(DataHander::curDailyGift, 1);

    // Restarts on the same day, before the claim: still day 1 of week 1.
    for (int restart = 0; restart < 3; ++restart) {
        // The roll-over must not repeat: a second one would move the week on to 2.
        NewProcess();
        DataHander::LoadDataDaily();
        EXPECT_EQ(DataHander::curDailyGift, 1);
        EXPECT_EQ(DataHander::weekNumber, 1);
    }
    Claim();
    EXPECT_EQ(store->Int(DataKey::KEY_CURRENT_DAILY_GIFT), 1);

    // Every later start offers the next day once, until it is claimed.
    clock->Set(Platform::DateTime(2026, 3, 14, 8, 0, 0));
    // Four days have passed since the claim, yet the offer moves on by one day only, and loading
    // twice without a claim does not advance it further.
    for (int restart = 0; restart < 2; ++restart) {
        NewProcess();
        DataHander::LoadDataDaily();
        EXPECT_EQ(DataHander::curDailyGift, 2);
        EXPECT_EQ(DataHander::weekNumber, 1);
    }
    Claim();
    NewProcess();
    DataHander::LoadDataDaily();
    EXPECT_EQ(DataHander::curDailyGift, 2) << "claimed today";
    EXPECT_EQ(store->Int(DataKey::KEY_HASGIFT), 0);
    EXPECT_EQ(store->Text(DataKey::KEY_DAILY_REWARD), "14_3");
}
