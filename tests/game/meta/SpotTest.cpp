// Building spots: production on the harvest stamp, the three ways the coins go, placement.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/DataKey.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "tests/game/meta/KingdomFixture.h"

namespace KingdomTest {
namespace {

using Quellbrook::Controller::ViewKingdomItem;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;

// Checks building spots from stored state to coins: how a batch builds up, how a new stage, a bank
// claim or a tap changes it, and where the spot stands. Build and Stamp set the stage and harvest
// time before Init displays the spot. Seconds runs frames without moving the harvest clock, which
// advances only through clock_->Advance, so the elapsed time is exact. Tests and spots share
// statics in DataHander: timeFull caps the time paid for, isGetBank asks for a claim and isKingdom
// lets presses through. Amounts are compared as the total lying on a spot, cut to a whole number.
int Sum(const ViewKingdomItem& s) { return static_cast<int>(s.CoinsScore()); }

TEST_F(KingdomFixture, ASpotMakesABatchOnlyOnceMoreThanACycleHasPassed) {
    Build(101, 1);  // stage 1: 20 coins each 120 s
    Stamp(101, kStart - Platform::TimeSpan::FromSeconds(120));
    // Five cycles, well above the 180 s reached below, so the cap plays no part in the amount.
    DataHander::timeFull = 600;
    ViewKingdomItem* spot = Spot(101);
    driver_->Step();
    spot->Init(ui_, &counter_->GetTransform());
    Seconds(1);
    EXPECT_TRUE(spot->Coins().empty()) << "exactly one cycle is not yet due";
    clock_->Advance(Platform::TimeSpan::FromSeconds(60));  // 180 s: 1.5 cycles
    // Lowered by hand so that finding it true afterwards proves the new batch raised it.
    DataHander::isLoadBank = false;
    Seconds(1);
    ASSERT_EQ(spot->Coins().size(), 1u);
    // A batch pays for the time passed, not for whole cycles: 20 x 180 / 120 = 30, all on the one
    // coin of stage 1.
    EXPECT_EQ(Sum(*spot), 30);
    EXPECT_TRUE(spot->IsHasCoin);
    EXPECT_TRUE(DataHander::isLoadBank);
    // Many cycles are overdue by now; only the coin still lying there holds production back.
    clock_->Advance(Platform::TimeSpan::FromHours(5));
    Seconds(1);
    EXPECT_EQ(spot->Coins().size(), 1u) << "a waiting spot makes nothing more";
}

TEST_F(KingdomFixture, ANewStagePaysOneWholeCycleAtOnceAndTheBankTimeCapsAnAbsence) {
    Build(102, 3);  // stage 3: 150 coins each 480 s
    // The earliest possible date makes the absence longer than any cap, so timeFull alone decides:
    // 960 s at 480 s a cycle is 2 x 150 = 300, or 100 on each of three coins.
    Stamp(102, Platform::DateTime::MinValue());
    DataHander::timeFull = 960;  // two cycles
    ViewKingdomItem* spot = Spot(102);
    driver_->Step();
    spot->Init(ui_, &counter_->GetTransform());
    Seconds(1);
    ASSERT_EQ(spot->Coins().size(), 3u) << "a coin per stage";
    EXPECT_EQ(Sum(*spot), 3 * 100) << "capped at two cycles: three of 2 x 50";

    // The next stage is built: the next display pays one full cycle of it on top.
    Build(102, 4);
    // Waiting coins stop an ordinary batch but not the payment for a new stage, which comes
    // without the clock moving: 3 + 4 = 7 coins, worth 300 + 320 = 620.
    spot->Init(ui_, &counter_->GetTransform());
    Seconds(1);
    ASSERT_EQ(spot->Coins().size(), 7u);
    EXPECT_EQ(Sum(*spot), 300 + 4 * 80);  // stage 4: 320 over four coins
}

TEST_F(KingdomFixture, ABankClaimClearsEverySpotOnceAndStampsEachOnce) {
    Build(103, 1);
    Build(104, 2);
    Stamp(103, Platform::DateTime::MinValue());
    Stamp(104, Platform::DateTime::MinValue());
    DataHander::timeFull = 100000;
    ViewKingdomItem* a = Spot(103);
    ViewKingdomItem* b = Spot(104, {200, -100, 0});
    driver_->Step();
    a->Init(ui_, &counter_->GetTransform());
    b->Init(ui_, &counter_->GetTransform());
    Seconds(1);
    ASSERT_FALSE(a->Coins().empty());
    ASSERT_FALSE(b->Coins().empty());
    // Counted after the display, so the writes that set up the test are left out of the
    // difference.
    const int before103 = store_->Writes(DataKey::TIME_GET_COIN + "103");
    const int before104 = store_->Writes(DataKey::TIME_GET_COIN + "104");

    // Moves the clock by a second so that the claim's stamp can be told from the starting time.
    clock_->Advance(Platform::TimeSpan::FromSeconds(1));
    DataHander::isGetBank = true;
    // The claim flag has to outlast a single frame, so that each spot gets to see it; 0.25 s is
    // before the clearing and 0.75 s in all is after it.
    Seconds(0.25f);
    EXPECT_TRUE(DataHander::isGetBank) << "cleared 0.5 s after the claim";
    Seconds(0.5f);
    EXPECT_FALSE(DataHander::isGetBank);
    EXPECT_TRUE(a->Coins().empty());
    EXPECT_TRUE(b->Coins().empty());
    EXPECT_FALSE(a->IsHasCoin);
    // The flag stays up for many frames, so a spot that acted on it in each one would write its
    // stamp again and again.
    EXPECT_EQ(store_->Writes(DataKey::TIME_GET_COIN + "103") - before103, 1);
    EXPECT_EQ(store_->Writes(DataKey::TIME_GET_COIN + "104") - before104, 1);
    EXPECT_EQ(store_->GetString(DataKey::TIME_GET_COIN + "103"), "12/18/2026 07:53:17");
}

TEST_F(KingdomFixture, ATapCollectsTheCoinsAndStampsAtOnceAndCountsTheTouch) {
    Platform::AnalyticsRecorder analytics;
    Build(105, 2);
    Stamp(105, Platform::DateTime::MinValue());
    DataHander::timeFull = 240;
    Data::currentCoin = 0;
    ViewKingdomItem* spot = Spot(105);
    driver_->Step();
    spot->Init(ui_, &counter_->GetTransform());
    Seconds(1);
    const int lying = Sum(*spot);
    ASSERT_EQ(lying, 2 * 30);  // stage 2: 60 over two coins, one cycle's worth

    // The same press is made with the flag off and then on, so the flag alone accounts for the
    // difference.
    DataHander::isKingdom = false;
    auto* touches = spot->GetSceneObject().GetComponent<Touches>();
    touches->OnColliderPointerDown();
    EXPECT_TRUE(spot->IsHasCoin) << "outside the kingdom a press does nothing";

    DataHander::isKingdom = true;
    touches->OnColliderPointerDown();
    // No frame runs between the press and these checks: the spot is emptied, stamped and counted
    // within the call itself, before the coins have had time to arrive.
    EXPECT_FALSE(spot->IsHasCoin);
    EXPECT_EQ(store_->GetString(DataKey::TIME_GET_COIN + "105"), "12/18/2026 07:53:16");
    EXPECT_EQ(DataHander::touchedIndex, 1);
    EXPECT_EQ(store_->GetInt(DataKey::KEY_TOUCHED_INDEX), 1);
    ASSERT_EQ(analytics.Named("PLAYER_TOUCHED_BUILD_ITEM").size(), 1u);
    touches->OnColliderPointerUp();
    EXPECT_TRUE(touches->IsComplete());
    // Gives the coins time to reach the counter; the balance began at 0, so it must now equal what
    // lay on the spot.
    Seconds(2);
    EXPECT_EQ(Data::currentCoin, lying) << "each coin credited at its plain value";
}

TEST_F(KingdomFixture, TheFirstDisplayStoresTheAuthoredPlaceAndADragStaysInRange) {
    Build(201, 1);
    Stamp(201, kStart);
    ViewKingdomItem* spot = Spot(201, {-120.5f, -300, 0}, 0.35f);
    driver_->Step();
    spot->Init(ui_, &counter_->GetTransform());
    // The place comes first and the scale after it: 0.35 + 0.15 = 0.5 for x and y, with z left at
    // 1.
    EXPECT_EQ(store_->GetString(DataKey::KINGDOM_ITEM + "201"), "-120.5,-300,0,0.5,0.5,1") << "y -300 gains 0.15";
    // A lower spot gets a higher order and is drawn in front: 2000 - (-300 - 25) = 2325, where 25
    // is 50 times the scale.
    EXPECT_EQ(spot->canvas->SortingOrder(), 2000 - static_cast<int>(-300 + -50 * 0.5f));
    EXPECT_EQ(spot->canvas->sortingLayerName, "Popup");

    // Beyond the right edge and off the plane: x is held at 500 and z is dropped to 0, while y is
    // in range and kept.
    spot->Move({900, -200, 5});
    spot->Scale();
    EXPECT_EQ(spot->GetSceneObject().GetTransform().LocalPosition(), (Platform::Vector3{500, -200, 0}));
    // The gain is added to the authored 0.35, not to the current 0.5, so repeated drags do not
    // build up: y -200 gives 0.10 where y -300 gave 0.15.
    EXPECT_NEAR(spot->GetSceneObject().GetTransform().LocalScale().x, 0.45f, 1e-6f);
    spot->Move({0, 900, 0});
    spot->Scale();
    EXPECT_EQ(spot->GetSceneObject().GetTransform().LocalPosition().y, 300);
    spot->SaveTransform();

    // Read back by the next process: the stored place, not the authored one.
    Quellbrook::Controller::BuildResource::Instance().Find(201)->LoadStored();
    // Given the same authored place as before, so a spot that ignored the stored one would show up
    // at y -300.
    ViewKingdomItem* again = Spot(201, {-120.5f, -300, 0}, 0.35f);
    driver_->Step();
    again->Init(ui_, &counter_->GetTransform());
    EXPECT_EQ(again->GetSceneObject().GetTransform().LocalPosition(), (Platform::Vector3{0, 300, 0}));
}

TEST_F(KingdomFixture, AStoredStageOutOfRangeIsShownAsTheNearestWithAWarning) {
    Platform::LogRecorder log;
    Build(202, 9);
    Stamp(202, kStart);
    ViewKingdomItem* spot = Spot(202);
    driver_->Step();
    spot->Init(ui_, &counter_->GetTransform());
    // Only the displayed stage is brought into range, from 9 down to 5; the stored number stays as
    // it was.
    EXPECT_EQ(spot->currentItem, 5);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, DataKey::BUDILDING + "202"));
    EXPECT_EQ(store_->GetInt(DataKey::BUDILDING + "202"), 9) << "nothing rewritten";
}

// The layout needs one bottom marker per stage, and a mismatch is thrown as an AssetError that
// names the list, both counts and the building.
TEST_F(KingdomFixture, ASpotTheLayoutCannotServeIsOneErrorNamingIt) {
    ViewKingdomItem* spot = Spot(203);
    spot->listBottomTransform.pop_back();
    try {
        spot->CheckAuthored();
        // Reached only if CheckAuthored did not throw. The try block is used because the message
        // is checked as well as the type.
        ADD_FAILURE() << "four markers for five stages passed";
    } catch (const Platform::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("\"listBottomTransform\" has 4 markers for 5 stages of building 203"), std::string::npos)
            << e.what();
    }
    // Brings the count back to five by repeating the first marker, which passes because the check
    // compares numbers and not positions.
    spot->listBottomTransform.emplace_back(spot->listBottomTransform.front());
    EXPECT_NO_THROW(spot->CheckAuthored());
}

}  // namespace
}  // namespace KingdomTest
