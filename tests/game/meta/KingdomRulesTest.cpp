// The kingdom's arithmetic: production, placement, badges, ratings and the info panel's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/meta/InfoBuildItem.h"
#include "game/meta/KingdomRules.h"

namespace {

using Quellbrook::Controller::KingdomRules;

// CoinFactor turns the absence into a number of cycles and CoinValue turns that into the worth of
// one coin. With 100 per cycle at stage 3 a share is 100 / 3 = 33 in whole numbers, and 1.5 cycles
// make 49.5, rounded up to 50. A new stage counts as one cycle whatever the elapsed and bank
// times, which is why the last case pays 20 with a bank time of 0.
TEST(KingdomRules, ProductionPaysSharesOfTheCycleCappedByTheBankTime) {
    struct Case {
        bool newStage;
        double elapsed;
        float timeFull;
        int cycle, yield, stage;
        int coin;
    };
    const Case cases[] = {
        {false, 90, 600, 60, 100, 3, 50},     // 1.5 cycles, three of ceil(1.5 x 33)
        {false, 500, 120, 60, 100, 1, 200},   // capped: any absence of 120 s or more
        {false, 1e12, 120, 60, 100, 1, 200},  // an unreadable stamp counts from the earliest time
        {true, 5, 600, 60, 100, 3, 33},       // right after a build: one whole cycle
        {false, 90, 600, 60, 2, 3, 0},        // the yield below the stage count pays nothing
        {true, 0, 0, 120, 20, 1, 20},         // a first build with no bank time yet
    };
    for (const Case& c : cases) {
        const float f = KingdomRules::CoinFactor(c.newStage, c.elapsed, c.timeFull, c.cycle);
        EXPECT_EQ(KingdomRules::CoinValue(f, c.yield, c.stage), c.coin) << c.elapsed << " s, stage " << c.stage;
    }
    // Strictly more than one cycle must have passed; exactly 60 s is not yet due.
    EXPECT_FALSE(KingdomRules::IsDue(60.0, 60));
    EXPECT_TRUE(KingdomRules::IsDue(61.0, 60));
    EXPECT_TRUE(KingdomRules::IsDue(60.001, 60));
}

// 1000 coins at 2 per second fill the bank in 500 s. A rate of zero gives no value rather than a
// division by zero, so callers must test the result before using it.
TEST(KingdomRules, TheBankTimeIsTheCapacityOverTheRateAndNoneWithoutProduction) {
    EXPECT_FLOAT_EQ(*KingdomRules::TimeFull(1000, 0.5f + 1.5f), 500.0f);
    EXPECT_FALSE(KingdomRules::TimeFull(1000, 0.0f).has_value());
    EXPECT_FLOAT_EQ(KingdomRules::CoinS(20, 120), 20.0f / 120.0f);
    EXPECT_EQ(KingdomRules::CoinsPerHour(20, 120), 600);
}

TEST(KingdomRules, DraggingStaysInItsRangesAndScalesWithTheHeight) {
    const KingdomRules::Ranges r;
    using V = Platform::Vector3;
    // The sum is clamped on x to [-500, 500] and on y to [-800, 300]. The z stays that of the
    // place, 3, and the 7 in the movement is ignored.
    EXPECT_EQ(KingdomRules::Move({0, 0, 3}, {900, 900, 7}, r), (V{500, 300, 3}));
    EXPECT_EQ(KingdomRules::Move({0, 0, 0}, {-900, -900, 0}, r), (V{-500, -800, 0}));
    EXPECT_EQ(KingdomRules::Move({0, 0, 0}, {12.5f, -40, 0}, r), (V{12.5f, -40, 0}));

    struct Case {
        V scale;
        float dy;
        std::optional<V> result;
    };
    // The scale changes by -dy / 2000: -300 adds 0.15 and 200 takes away 0.1. A result outside
    // [0.1, 0.75] is refused, not clamped: 0.12 - 0.05 = 0.07 and 0.7 + 0.1 = 0.8 both give
    // nothing. NaN fails every ordered comparison, so it must be refused too.
    const Case cases[] = {
        {{0.4f, 0.4f, 1}, -300, V{0.55f, 0.55f, 1}},                           // lower grows
        {{0.4f, 0.4f, 1}, 200, V{0.3f, 0.3f, 1}},                              // higher shrinks
        {{0.12f, 0.12f, 1}, 100, std::nullopt},                                // would go below 0.1
        {{0.7f, 0.7f, 1}, -200, std::nullopt},                                 // would go above 0.75
        {{0.4f, 0.4f, 1}, std::numeric_limits<float>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases) {
        auto s = KingdomRules::Scale(c.scale, c.dy, r);
        // Stops the test on a mismatch, because the lines below read the expected value as well.
        ASSERT_EQ(s.has_value(), c.result.has_value()) << c.dy;
        if (s) {
            EXPECT_NEAR(s->x, c.result->x, 1e-6f);
            EXPECT_NEAR(s->y, c.result->y, 1e-6f);
            EXPECT_EQ(s->z, c.result->z);
        }
    }
    // The authored place's perspective: y -300 gains 0.15.
    EXPECT_NEAR(KingdomRules::Scale({0.35f, 0.35f, 1}, -300, r)->x, 0.5f, 1e-6f);

    // The order is 2000 less the foot's height, so lower spots get higher numbers: -300 + 0.6 x
    // -50 = -330 gives 2330. The height is cut to a whole number before the subtraction, so 100.9
    // counts as 100.
    EXPECT_EQ(KingdomRules::SortOrder(-300, -50, 0.6f), 2330);
    EXPECT_EQ(KingdomRules::SortOrder(100.9f, 0, 1), 1900);
    EXPECT_EQ(KingdomRules::SortOrder(-0.5f, 0, 1), 2000);  // truncated toward zero
}

TEST(KingdomRules, BankBadgesAndStarRatings) {
    using B = KingdomRules::Bank;
    EXPECT_EQ(KingdomRules::BankBadge(0, 1000), B::None);
    EXPECT_EQ(KingdomRules::BankBadge(-5, 1000), B::None);
    EXPECT_EQ(KingdomRules::BankBadge(999, 1000), B::Waiting);
    EXPECT_EQ(KingdomRules::BankBadge(1000, 1000), B::Full);

    // Reads the result without testing it, so it may be called only with an index up to the total
    // of 25.
    auto filled = [](int index) {
        int n = 0;
        const auto stars = KingdomRules::LevelStars(index, 25, 3);
        for (bool b : *stars) n += b;
        return n;
    };
    // Each star takes 25 / 3 = 8 levels in whole numbers, but the last one waits for the full
    // total: 24 is three times 8 and still shows two.
    EXPECT_EQ(filled(7), 0);
    EXPECT_EQ(filled(8), 1);
    EXPECT_EQ(filled(16), 2);
    EXPECT_EQ(filled(24), 2);
    EXPECT_EQ(filled(25), 3);
    EXPECT_FALSE(KingdomRules::LevelStars(26, 25, 3).has_value());

    // The fill is the index over the count less one, 2 / 4, so the last of five fills it
    // completely. ProcessStars lights the stars up to and including the index, and -1 lights none.
    EXPECT_FLOAT_EQ(KingdomRules::ProcessFill(2, 5), 0.5f);
    EXPECT_FLOAT_EQ(KingdomRules::ProcessFill(4, 5), 1.0f);
    EXPECT_EQ(KingdomRules::ProcessStars(-1, 5), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(KingdomRules::ProcessStars(2, 5), (std::vector<bool>{true, true, true, false, false}));
}

// 3700 s is 61 min 40 s and shows as 01:40, since the minutes restart at each hour.
TEST(InfoBuildItem, TimeLeftDropsWholeHoursAndTheRatePicksItsUnit) {
    EXPECT_EQ(InfoBuildItem::ConverseSecondToTimeH(125), "02:05");
    EXPECT_EQ(InfoBuildItem::ConverseSecondToTimeH(7200 - 3500 - 200), "58:20");
    EXPECT_EQ(InfoBuildItem::ConverseSecondToTimeH(3700), "01:40");
    EXPECT_EQ(InfoBuildItem::ConverseSecondToTimeH(0), "00:00");
    struct Case {
        int value;
        const char* number;
        const char* unit;
    };
    // The value is per hour. From 3600 it is divided by 3600 and from 60 by 60, dropping the
    // remainder: 3599 gives 59 a minute and 90 gives 1. Zero and below give empty texts.
    const Case cases[] = {{7200, "2", "/s"}, {3600, "1", "/s"}, {3599, "59", "/m"}, {90, "1", "/m"},
                          {60, "1", "/m"}, {59, "59", "/h"}, {1, "1", "/h"}, {0, "", ""}, {-4, "", ""}};
    for (const Case& c : cases) {
        auto r = InfoBuildItem::RateOf(c.value);
        EXPECT_EQ(r.number, c.number) << c.value;
        EXPECT_EQ(r.unit, c.unit) << c.value;
    }
}

}  // namespace
