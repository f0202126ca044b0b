// The kingdom screen through the popup factory: the new-world bonus (and what is owed of it
// when the screen goes), the bank time, the badges, the swipe's offer and the build sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/flow/DataController.h"
#include "game/flow/DataKey.h"
#include "game/meta/FishCoin.h"
#include "game/meta/PlayerView.h"
#include "game/meta/PopupKingDom.h"
#include "platform/core/Clock.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/Log.h"
#include "platform/render/Bitmap.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "tests/game/meta/MetaFixture.h"

namespace MetaTest {
namespace {

using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;
using Quellbrook::UI::PopupKingDom;

// Tests prepare the save with Built, open the screen with Open, then step time and read the
// popup's own fields. The popup, store and sounds are reached through the shared fixture, so each
// test begins from what that sets up.
class KingdomScreen : public MetaFixture {
public:
    // The fake clock goes in after the base set-up so that it is the one in force. It starts at
    // the very second that Built stamps.
    void SetUp() override {
        MetaFixture::SetUp();
        clock_ = std::make_shared<Platform::FakeClock>(Platform::DateTime(2026, 12, 18, 7, 53, 16));
        Platform::Clock::Set(clock_);
    }
    // The base takes its things down while the fake clock is still installed; the clock is put
    // back only afterwards.
    void TearDown() override {
        MetaFixture::TearDown();
        Platform::Clock::Reset();
    }
    // The level and coins are set after the scene starts and before the popup is shown, because
    // the opening itself decides on the bonus and the badges. Seeding just before that makes the
    // coins land in the same places on every run.
    void Open(int level, int coins = 0) {
        StartScene();
        Platform::PhysicsWorld2D::Require();
        Platform::EngineRandom::InitState(11);
        Data::currentLevel = level;
        Data::currentCoin = coins;
        Factory().ShowPopupKingDom([this] { Factory().Hide(); });
        Settle();
    }
    // Needs the popup to exist; call it only after Open or ShowPopupKingDom.
    PopupKingDom& Kingdom() { return *dynamic_cast<PopupKingDom*>(Factory().popupKingDomHandler.Get()); }
    // Looks at the kingdom's direct children and leaves out those waiting to be destroyed, which
    // stay in the list until a later frame. Coins already flying are still included, unless their
    // destruction is pending.
    std::vector<FishCoin*> BonusCoins() {
        std::vector<FishCoin*> out;
        for (const auto& c : Kingdom().GetSceneObject().Children())
            if (auto* coin = c->GetComponent<FishCoin>(); coin && !c->IsDestroyPending()) out.push_back(coin);
        return out;
    }
    // Counts from the start of the recording or from the last Clear, not from the last call.
    int Played(const std::string& clip) {
        const auto p = Recorder().Played();
        return static_cast<int>(std::count(p.begin(), p.end(), clip));
    }
    // The stamp equals the fake clock's start, so no time has passed and no batch is due for it.
    // Only the store is written: call this before Open, or follow it with UpdateDisplay.
    void Built(int id, int stage) {
        store_->SetInt(DataKey::BUDILDING + std::to_string(id), stage);
        store_->SetString(DataKey::TIME_GET_COIN + std::to_string(id), "12/18/2026 07:53:16");
    }

protected:
    std::shared_ptr<Platform::FakeClock> clock_;
};

TEST_F(KingdomScreen, TheFirstOpeningAfterAWinGivesFiveCoinsOfAFifthOnce) {
    Open(2);
    // The mark is stored at the opening itself, before any coin exists, so closing the screen
    // early cannot earn a second bonus.
    EXPECT_EQ(store_->GetInt(DataKey::NEW_WORLD + "0"), 1);
    EXPECT_TRUE(BonusCoins().empty()) << "the coins come 2 s later";
    Seconds(2.1);
    EXPECT_EQ(Played("FishCreateCoin"), 1);
    // Gives the coins time to land; before that their places would not yet be the final ones.
    Seconds(1.0);
    const auto coins = BonusCoins();
    ASSERT_EQ(coins.size(), 5u);
    // They land spread over the kingdom below its middle, x in [-150, 149], y in [-200, -151].
    float left = 1e9f, right = -1e9f;
    for (FishCoin* c : coins) {
        // The bonus of 1000 is split evenly over five coins.
        EXPECT_EQ(c->score, 200);
        const Platform::Transform& t = c->GetSceneObject().GetTransform();
        EXPECT_FLOAT_EQ(t.LocalScale().x, 1.15f);
        const Platform::Vector3 at = t.LocalPosition();
        EXPECT_GE(at.x, -150.0f);
        EXPECT_LE(at.x, 149.0f);
        EXPECT_GE(at.y, -200.0f);
        EXPECT_LE(at.y, -151.0f);
        EXPECT_EQ(at.x, std::floor(at.x)) << "whole units, as drawn";
        left = std::min(left, at.x);
        right = std::max(right, at.x);
    }
    EXPECT_GT(right - left, 100.0f) << "spread, not in a cluster";
    Factory().Hide();
    Settle();
    Factory().ShowPopupKingDom({});
    // Longer than the 2 s wait, so a second bonus would show here as ten coins beside the five
    // still lying.
    Seconds(3);
    EXPECT_EQ(BonusCoins().size(), 5u) << "no second bonus";
}

// The fish swims out from a home and scales with its depth; the kingdom around it stays put.
TEST_F(KingdomScreen, TheFishSwimsWhileTheKingdomStaysPut) {
    Open(2);
    Platform::Transform& kingdom = Kingdom().GetSceneObject().GetTransform();
    const Platform::Vector3 at = kingdom.Position();
    // The part that moves is the parent of the fish's view, not the view itself.
    Platform::Transform& body = *Kingdom().fishView->GetSceneObject().GetTransform().Parent();
    const Platform::Vector3 home = body.LocalPosition();
    Seconds(4.0);
    EXPECT_EQ(kingdom.LocalScale(), (Platform::Vector3{1, 1, 1}));
    EXPECT_EQ(kingdom.Position(), at);
    EXPECT_NE(body.LocalPosition(), home) << "the fish has swum";
    // If the view hung directly under the kingdom, its swimming would carry the whole screen
    // along.
    EXPECT_NE(&body, &kingdom);
}

// Level 1 means nothing has been won yet. The mark must stay unset as well, or the bonus would be
// lost when the first win comes.
TEST_F(KingdomScreen, NoBonusBeforeTheFirstWin) {
    Open(1);
    Seconds(3.5);
    EXPECT_TRUE(BonusCoins().empty());
    EXPECT_FALSE(store_->HasKey(DataKey::NEW_WORLD + "0"));
}

TEST_F(KingdomScreen, AGivenBonusIsCreditedWhenTheScreenGoesBeforeItIsCollected) {
    struct Case {
        double after;
        int collected;
    };
    // The screen goes before the coins exist, after they have landed, and after two have been
    // picked up. In the last case 10 + 2 x 200 = 410 is held before and the remaining 600 is
    // added, making 1010 as in the others.
    for (const Case c : {Case{0.5, 0}, Case{3.5, 0}, Case{3.5, 2}}) {
        Open(2, 10);
        Seconds(c.after);
        int taken = 0;
        for (FishCoin* coin : BonusCoins())
            if (taken++ < c.collected) coin->ShowScore(nullptr);
        Seconds(1.0);  // the picked-up coins are credited at their value
        const int before = Data::currentCoin;
        Platform::Destroy(&Kingdom().GetSceneObject());
        // Destroy takes effect with the frame, so the credit can be read only after a step.
        driver_->Step();
        EXPECT_EQ(Data::currentCoin, before + 1000 - 200 * c.collected) << c.after << " s, " << c.collected << " taken";
        EXPECT_EQ(store_->GetInt(DataKey::CURRENT_COIN), Data::currentCoin);
        EXPECT_EQ(Data::currentCoin, 10 + 1000) << "the whole bonus, once";
        Stop();
        NewProcess();
        // The bonus mark sits in the store, so without clearing it the next case would be given no
        // bonus.
        store_->DeleteAll();
    }
}

TEST_F(KingdomScreen, TheBankTimeFollowsTheWorldsRateAndIsKeptWithoutOne) {
    // A value that no calculation here would produce, so finding it unchanged proves that the
    // opening left it alone.
    DataHander::timeFull = 77.0f;
    Open(1);
    EXPECT_FLOAT_EQ(DataHander::timeFull, 77.0f) << "nothing built: kept";
    EXPECT_FLOAT_EQ(Kingdom().totalTime, 0.0f);
    Built(101, 1);  // 20 / 120 s
    Built(102, 1);  // 20 / 120 s
    // The spots were stored after the opening, so the rate must be worked out again. Two spots at
    // 20 / 120 make a third of a coin per second, and a bank of 500 then lasts 1500 s.
    Kingdom().UpdateDisplay(0);
    EXPECT_FLOAT_EQ(Kingdom().totalTime, 20.0f / 120.0f + 20.0f / 120.0f);
    EXPECT_FLOAT_EQ(DataHander::timeFull, 500.0f / Kingdom().totalTime);
}

TEST_F(KingdomScreen, TheUpgradeBadgeFollowsTheCoinsAndTheBankBadgesTheCoinsLying) {
    // Building 103 at stage 1 (20 coins each 120 s) without a readable stamp: due at once,
    // its batch capped by the bank time, which one stage alone makes exactly one bank (500).
    Built(103, 1);
    // Replaces the good stamp that Built has just written.
    store_->SetString(DataKey::TIME_GET_COIN + "103", "garbage");
    // One coin short of the 100 that the cheapest upgrade costs.
    Open(1, 99);
    Seconds(0.1);
    EXPECT_FALSE(Kingdom().noti->IsActiveSelf());
    Data::currentCoin = 100;
    Seconds(0.1);
    EXPECT_TRUE(Kingdom().noti->IsActiveSelf()) << "a price equal to the coins";
    Seconds(1);
    // The bank time is 500 / (20 / 120) = 3000 s, which is 25 cycles of 20 coins.
    EXPECT_FLOAT_EQ(Kingdom().coinInBank, 500.0f);
    EXPECT_TRUE(Kingdom().notiBankFull->IsActiveSelf()) << "exactly the capacity is full";
    EXPECT_FALSE(Kingdom().notiBank->IsActiveSelf());
}

// The total must be above 100 and the count above two: 100 over three coins fails the first and
// 500 over two fails the second. The sums are put in by hand, so no coins are needed.
TEST_F(KingdomScreen, ASwipeOffersTheCoinPopupOnlyOverItsThresholdAndTwoCoins) {
    Open(1);
    struct Case {
        int total, count;
        bool offered;
    };
    const Case cases[] = {{100, 3, false}, {101, 3, true}, {500, 2, false}};
    for (const Case& c : cases) {
        // Without this, a popup left from the round before would pass for an offer.
        Factory().popupCoinCollectHandler = nullptr;
        DataHander::isKingdom = true;
        Script().UseTouch(true).Press({20, 20});
        driver_->Step();
        // Set once a frame has handled the press, so that these are the sums the release finds.
        Kingdom().totalCoin = c.total;
        Kingdom().selectValue = c.count;
        Script().UseTouch(true).ReleaseAt({20, 20});
        driver_->Step(2);
        EXPECT_EQ(static_cast<bool>(Factory().popupCoinCollectHandler), c.offered) << c.total << " over " << c.count;
        // The total is cleared whether or not the popup was offered, so one swipe does not add to
        // the next.
        EXPECT_EQ(Kingdom().totalCoin, 0);
        if (c.offered) {
            Factory().Hide();
            Settle();
        }
    }
}

// The probe follows the pointer over the coins as the popups' canvas draws them: a coin
// already flying is passed over, the other four are taken and their 800 offer the popup.
TEST_F(KingdomScreen, ARealSwipeTakesTheCoinsUnderItAndPassesOverAFlyingOne) {
    Open(2);
    Seconds(3.2);
    std::vector<FishCoin*> coins = BonusCoins();
    ASSERT_EQ(coins.size(), 5u);
    // Marks the middle coin as moving before the pointer reaches it; the swipe must add neither
    // its 200 nor its place in the count.
    coins[2]->ShowScore(nullptr);  // on its way already
    std::vector<Platform::Vector2> points;
    for (FishCoin* c : coins) {
        const Platform::Vector3 p = c->GetSceneObject().GetTransform().Position();
        points.push_back({p.x, p.y});
    }
    Script().UseTouch(true).Press(points.front());
    Script().DragAlong(points);
    driver_->StepUntil([&] { return Script().Done(); }, 100);
    // Read while the finger is still down, since the release sets the total back to zero.
    EXPECT_EQ(Kingdom().selectValue, 4);
    EXPECT_EQ(Kingdom().totalCoin, 800);
    for (FishCoin* c : coins) EXPECT_TRUE(c->isMove);
    Script().UseTouch(true).ReleaseAt(points.back());
    driver_->Step(2);
    EXPECT_TRUE(Factory().popupCoinCollectHandler);
    EXPECT_EQ(Played("Gift"), 1);
}

TEST_F(KingdomScreen, ABuildPlaysItsSequenceAndTheLastOneCompletesTheWorld) {
    for (int id : {101, 102, 103, 104}) Built(id, 5);
    Built(105, 4);
    Open(1, 5000);
    auto& k = Kingdom();
    // Drops the sounds of the opening so that the counts below belong to the build alone.
    Recorder().Clear();
    // The row pressed: stage 5 of building 105 stored, the id handed over.
    store_->SetInt(DataKey::BUDILDING + "105", 5);
    // The stage is stored and the id handed over before UpdateKingdom, which takes its work from
    // both.
    DataHander::currentIdBuild = 105;
    k.UpdateKingdom();
    // The button stays off while the sequence runs, so a second build cannot start on top of it.
    EXPECT_FALSE(k.btnBuild->IsEnabled());
    EXPECT_EQ(Played("Build"), 1);
    auto* spot = k.viewsKingdom[0]->ViewOf(105);
    EXPECT_NE(spot->GetSceneObject().GetTransform().Find("Hammer"), nullptr);
    // The steps add up from the press: 2.05 s is after the finishing sound but before the new
    // stage, 2.3 s is after it, and 3.75 s is when the completion popup is due.
    Seconds(2.05);
    EXPECT_EQ(Played("Builded"), 1);
    EXPECT_EQ(spot->currentItem, 4) << "the new stage shows at 2.25 s";
    Seconds(0.25);
    EXPECT_EQ(spot->currentItem, 5);
    EXPECT_TRUE(k.btnBuild->IsEnabled());
    EXPECT_FALSE(DataHander::isKingdom) << "completion takes the input";
    EXPECT_FALSE(Factory().popupCompleteKingdomHandler);
    Seconds(1.45);
    EXPECT_TRUE(Factory().popupCompleteKingdomHandler) << "at 3.75 s";
    // The id is given back, so a later update does not play the same build again.
    EXPECT_EQ(DataHander::currentIdBuild, -1);
}

// There are five worlds, so 9 and 12 both count as index 4, and bank level -3 counts as 0. The
// values are corrected for use only: the save keeps what it held.
TEST_F(KingdomScreen, AStoredWorldOrBankLevelOutOfRangeIsUsedAsTheNearestWithAWarning) {
    Platform::LogRecorder log;
    store_->SetInt(DataKey::CURRENT_WORLD, 9);
    DataHander::currentWorld = 9;
    DataHander::levelBank = -3;
    store_->SetInt(DataKey::WORLD_UNLOCK, 12);
    DataHander::worldUnlockIndex = 12;
    // Gives the last world a rate; with nothing built there the bank time would not be worked out
    // and the bank level could not be seen.
    Built(501, 1);
    Open(2);
    EXPECT_TRUE(Kingdom().viewsKingdom[4]->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, DataKey::CURRENT_WORLD));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, DataKey::KEY_LEVEL_BANK));
    EXPECT_FLOAT_EQ(DataHander::timeFull, 500.0f / Kingdom().totalTime) << "bank level 0";
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, DataKey::WORLD_UNLOCK));
    EXPECT_EQ(store_->GetInt(DataKey::NEW_WORLD + "4"), 1) << "the bonus of the last world, not of a thirteenth";
    EXPECT_EQ(store_->GetInt(DataKey::CURRENT_WORLD), 9) << "nothing rewritten";
    EXPECT_EQ(store_->GetInt(DataKey::WORLD_UNLOCK), 12);
}

// Three openings in all, one by Open and two in the loop, each of which could add a hand of its
// own.
TEST_F(KingdomScreen, TheTutorialHandIsMadeOnceWhateverTheOpenings) {
    Open(11);  // the authored tutorial level (10) + 1
    for (int i = 0; i < 2; ++i) {
        Factory().Hide();
        Settle();
        Factory().ShowPopupKingDom({});
        Settle();
    }
    int hands = 0;
    for (const auto& c : Kingdom().GetSceneObject().Children()) hands += c->Name() == "Hand";
    EXPECT_EQ(hands, 1) << "the creation step and every opening share one hand";
    // The button sorts by its own canvas order during the tutorial instead of by its place in the
    // kingdom.
    EXPECT_TRUE(Kingdom().btnBuild->GetSceneObject().GetComponent<Platform::Canvas>()->overrideSorting);
    Kingdom().ShowBuild();
    // Opening the build list ends the tutorial step; a few frames are let pass before the hand is
    // looked for.
    Seconds(0.1);
    EXPECT_FALSE(Kingdom().hand);
    EXPECT_FALSE(DataHander::isKingdom);
}

// The three screens drawn off screen: the kingdom with a built spot, the build list and the
// world selector, each checked at pixels it must show.
TEST_F(KingdomScreen, TheScreensDrawTheirArt) {
    Built(101, 3);
    Built(102, 5);
    Platform::RenderOptions render;
    render.target = Platform::RenderTarget::OffScreen;
    // Started directly and not through Open, which has no way to pass the off-screen options.
    StartScene({}, render);
    Data::currentLevel = 21;
    Data::currentCoin = 1000;
    auto shot = [&](const char*) {
        // The picture is asked for first and then two frames are run, so that it shows the state
        // at the time of the call.
        render_->RequestCapture();
        driver_->Step(2);
        return render_->LastCapture();
    };
    Factory().ShowPopupKingDom({});
    Settle();
    Seconds(1.0);  // the spots' first coins have dropped to their feet, off the roofs
    auto kingdom = shot("kingdom");
    ASSERT_TRUE(kingdom);
    Kingdom().ShowBuild();
    Settle();
    auto list = shot("list");
    // Closes the build list so that the selector is opened from the kingdom.
    Factory().Hide();
    Settle();
    Kingdom().ShowWorld();
    Seconds(4.0);
    auto world = shot("world");
    // Stops the test if a picture is missing, because the pixel reads below use it directly.
    ASSERT_TRUE(list);
    ASSERT_TRUE(world);
    // Colour families at known places of the 540 x 960 frame.
    auto red = [](Platform::Color c) { return c.r > 0.7f && c.g < 0.5f && c.b < 0.5f; };
    // The families are wide enough to bear shading but do not overlap: red needs green under 0.5
    // where orange needs it over, and sky needs red over 0.5 where blue needs it under 0.4. A
    // pixel of (0.9, 0.6, 0.2) is therefore orange and never red.
    auto sky = [](Platform::Color c) { return c.b > 0.85f && c.r > 0.5f && c.r < c.b; };
    auto orange = [](Platform::Color c) { return c.r > 0.85f && c.g > 0.5f && c.g < 0.8f && c.b < 0.3f; };
    auto blue = [](Platform::Color c) { return c.b > 0.55f && c.r < 0.4f; };
    auto at = [](const std::shared_ptr<Platform::Bitmap>& b, int x, int y) { return b->GetPixel(x, y); };
    EXPECT_TRUE(red(at(kingdom, 48, 58))) << "the back button";
    EXPECT_TRUE(sky(at(kingdom, 270, 250))) << "the meadow's sky";
    EXPECT_TRUE(red(at(kingdom, 130, 638))) << "the house's roof at stage 3";
    EXPECT_TRUE(orange(at(list, 410, 395))) << "the finished tower's mark";
    EXPECT_TRUE(blue(at(list, 45, 500))) << "the list's panel";
    EXPECT_TRUE(blue(at(world, 200, 294))) << "world 1's name banner, its card unlocking";
}

}  // namespace
}  // namespace MetaTest
