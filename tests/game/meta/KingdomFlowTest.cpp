// A player's way through the kingdom in the real menu scene, headless at 1/60 s over a fresh
// SQLite file with a fake wall clock and presses through the scripted input: the new-world
// bonus swiped in, every spot of world 0 built to its last stage on coins earned only by the
// game's own paths (a tap on a spot, a swipe over its coins, the bank's claim), the world
// completed and its bonus claimed, a restart that keeps everything, and world 1 unlocked and
// shown with its bonus. Two runs record the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/Config.h"
#include "game/flow/DataController.h"
#include "game/flow/DataKey.h"
#include "game/flow/StartupLoad.h"
#include "game/meta/BuildItem.h"
#include "game/meta/FishCoin.h"
#include "game/meta/PopupKingDom.h"
#include "game/meta/SkinResources.h"
#include "game/meta/ViewKingdomItem.h"
#include "game/screens/MenuController.h"
#include "platform/core/Clock.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/TextForms.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/services/Analytics.h"
#include "platform/store/SqliteStore.h"
#include "tests/game/screens/ScreensFixture.h"

namespace {

using namespace ScreensTest;
using Quellbrook::Controller::ViewKingdomItem;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;
using Quellbrook::UI::PopupKingDom;

// The price of each stage in world 0, as the catalogue's table gives it.
constexpr int kPrice[] = {100, 200, 400, 700, 1000};

class KingdomFlow : public ScreensFixture {
public:
    void TearDown() override {
        Stop();
        Platform::Prefs::Use(nullptr);
        sqlite_.reset();
        Platform::Clock::Reset();
        ScreensFixture::TearDown();
    }

    // A new process on the save file at level counter `level`: the saved values loaded, the
    // menu scene, the kingdom opened from its button.
    void Launch(int level) {
        Stop();
        Platform::Prefs::Use(nullptr);
        sqlite_.reset();
        sqlite_ = std::make_shared<Platform::SqliteStore>(folder_.Path() / "save.db");
        Platform::Prefs::Use(sqlite_);
        NewProcess();
        Start();
        Platform::PhysicsWorld2D::Require();
        Platform::EngineRandom::InitState(5);
        Quellbrook::Data::StartupLoad::Reset();
        Quellbrook::Data::StartupLoad::Run(SkinResources::StartupHooks());
        Data::currentLevel = level;
        Quellbrook::Data::DataController::SaveCurrentLevel();
        DataHander::isNewGame = false;
        DataHander::SaveNewGame();
        ASSERT_TRUE(engine_->LoadSceneNow("GameMenu"));
        Settle();
        Tap(Quellbrook::Controller::MenuController::Instance().GetSceneObject(), "Bar/Kingdom");
        ASSERT_NE(Factory().popupKingDomHandler.Get(), nullptr);
    }
    PopupKingDom& Kingdom() { return *dynamic_cast<PopupKingDom*>(Factory().popupKingDomHandler.Get()); }
    std::vector<ViewKingdomItem*> Spots(int world) {
        std::vector<ViewKingdomItem*> out;
        for (const auto& s : Kingdom().viewsKingdom[static_cast<size_t>(world)]->views) out.push_back(s.Get());
        return out;
    }
    static Platform::Vector2 ScreenAt(Platform::Transform& t) {
        const Platform::Vector3 p = t.Position();  // an overlay canvas stands in pixels
        return {p.x, p.y};
    }
    // A point of the spot that none of the coins lying covers (a press on a coin is a swipe's).
    Platform::Vector2 ClearOfCoins(ViewKingdomItem& spot) {
        auto* box = spot.GetSceneObject().GetComponent<Platform::Collider2D>();
        Platform::Vector3 corners[4];
        spot.GetSceneObject().GetComponent<Platform::RectTransform>()->GetWorldCorners(corners);
        for (float fy : {0.9f, 0.7f, 0.5f, 0.3f, 0.1f})
            for (float fx : {0.5f, 0.3f, 0.7f, 0.1f, 0.9f}) {
                const Platform::Vector2 p{corners[0].x + fx * (corners[2].x - corners[0].x), corners[0].y + fy * (corners[2].y - corners[0].y)};
                bool covered = false;
                for (ViewKingdomItem* other : Spots(0))
                    for (FishCoin* c : other->Coins())
                        if (auto* cc = c->GetSceneObject().GetComponent<Platform::Collider2D>(); cc && cc->OverlapPoint(p)) covered = true;
                if (!covered && box->OverlapPoint(p)) return p;
            }
        ADD_FAILURE() << "building " << spot.data->id << " is covered by coins";
        return ScreenOf(spot.GetSceneObject());
    }
    void Play() { driver_->StepUntil([&] { return Script().Done(); }, 2000); }
    void Seconds(double s) { driver_->Step(static_cast<int>(s * 60.0 + 0.5)); }
    // Waits until the coin total reaches the ledger's; false when it does not within 10 s.
    bool CoinsReach(int ledger) {
        return driver_->StepUntil([&] { return Data::currentCoin == ledger; }, 600) && Data::currentCoin == ledger;
    }
    // Swipes once through every point, one frame at each.
    void Swipe(const std::vector<Platform::Vector2>& points) {
        Script().UseTouch(true).Press(points.front());
        Script().DragAlong(points);
        Script().ReleaseAt(points.back());
        Play();
    }
    std::vector<FishCoin*> BonusCoins() {
        std::vector<FishCoin*> out;
        for (const auto& c : Kingdom().GetSceneObject().Children())
            if (auto* coin = c->GetComponent<FishCoin>(); coin && !c->IsDestroyPending() && !coin->isMove) out.push_back(coin);
        return out;
    }
    // The bonus of the world shown: 2 s after the opening five coins land; a swipe over them
    // collects them all and offers the coin-collect popup, closed with its "Ok".
    void SwipeInTheBonus(std::vector<std::string>& log, int& ledger) {
        Seconds(3.2);
        const std::vector<FishCoin*> coins = BonusCoins();
        ASSERT_EQ(coins.size(), 5u);
        std::vector<Platform::Vector2> points;
        int worth = 0;
        for (FishCoin* c : coins) {
            points.push_back(ScreenAt(c->GetSceneObject().GetTransform()));
            worth += c->score;
        }
        EXPECT_EQ(worth, 1000);
        Swipe(points);
        EXPECT_TRUE(BonusCoins().empty()) << "every coin under the swipe is taken";
        ASSERT_NE(Factory().popupCoinCollectHandler.Get(), nullptr);
        EXPECT_TRUE(Factory().popupCoinCollectHandler->ThisSceneObject().IsActiveSelf()) << "1000 over five coins";
        ledger += worth;
        EXPECT_TRUE(CoinsReach(ledger)) << Data::currentCoin << " against " << ledger;
        Tap(Factory().popupCoinCollectHandler->ThisSceneObject(), "Panel/Ok");
        log.push_back("bonus " + std::to_string(worth) + ", coins " + std::to_string(Data::currentCoin));
    }

    // An hour later every built spot has a batch waiting; it is collected by one of the
    // game's three ways, in turn. Returns what it is worth: the coins' values when picked up.
    int Harvest(int turn) {
        clock_->Advance(Platform::TimeSpan::FromHours(1));
        Seconds(1.0);
        std::vector<ViewKingdomItem*> full;
        int offered = 0;
        for (ViewKingdomItem* s : Spots(0))
            if (s->IsHasCoin && !s->Coins().empty()) {
                full.push_back(s);
                offered += static_cast<int>(s->CoinsScore());
            }
        if (full.empty()) return 0;
        switch (turn % 3) {
        case 0:  // a tap on each spot that has coins
            for (ViewKingdomItem* s : full) {
                Script().UseTouch(true).TapAt(ClearOfCoins(*s));
                Play();
            }
            break;
        case 1: {  // one swipe over every coin lying
            std::vector<Platform::Vector2> points;
            for (ViewKingdomItem* s : full)
                for (FishCoin* c : s->Coins()) points.push_back(ScreenAt(c->GetSceneObject().GetTransform()));
            Swipe(points);
            for (ViewKingdomItem* s : full)
                for (FishCoin* c : s->Coins()) EXPECT_TRUE(c->isMove) << "a coin under the swipe was left";
            if (auto* offer = Factory().popupCoinCollectHandler.Get(); offer && offer->ThisSceneObject().IsActiveSelf()) {
                Seconds(1.5);
                Tap(offer->ThisSceneObject(), "Panel/Ok");
            }
            break;
        }
        default:  // the bank's claim
            Tap(Kingdom().GetSceneObject(), "Hud/Bank");
            Tap(Factory().popupBankHandler->ThisSceneObject(), "Panel/Claim");
            Tap(Factory().popupBankHandler->ThisSceneObject(), "Panel/Back");
            // The bank pays what it holds, up to its capacity, and as every paying popup, doubled.
            return 2 * std::min(offered, Quellbrook::Common::Config::CoinsBankValue().at(static_cast<size_t>(DataHander::levelBank)));
        }
        return offered;
    }

    std::vector<std::string> Run() {
        std::vector<std::string> log;
        Platform::AnalyticsRecorder analytics;
        clock_ = std::make_shared<Platform::FakeClock>(Platform::DateTime(2026, 12, 18, 7, 53, 16));
        Platform::Clock::Set(clock_);
        std::filesystem::remove_all(folder_.Path() / "save.db");
        Launch(2);
        if (HasFatalFailure()) return log;
        int ledger = Data::currentCoin;  // a new player's starting coins
        log.push_back("start, coins " + std::to_string(ledger));
        SwipeInTheBonus(log, ledger);
        if (HasFatalFailure()) return log;
        const int keys = sqlite_->GetInt(DataKey::KEY_CURRENT_KEY_CHESS, 0);

        int builds = 0, turn = 0;
        std::vector<ViewKingdomItem*> spots = Spots(0);
        for (int stage = 1; stage <= 5; ++stage)
            for (int n = 0; n < 5; ++n) {
                const int price = kPrice[stage - 1];
                while (Data::currentCoin < price) {
                    const int earned = Harvest(turn);
                    ledger += earned;
                    EXPECT_TRUE(CoinsReach(ledger)) << "way " << turn % 3 << ": " << Data::currentCoin << " against " << ledger;
                    log.push_back("way " + std::to_string(turn % 3) + " +" + std::to_string(earned));
                    ++turn;
                    if (HasFailure() || turn > 200) return log;
                }
                Tap(Kingdom().GetSceneObject(), "Hud/Build");
                const std::string row = "Panel/Scroll/Content/World0/Row" + std::to_string(n + 1) + "/Button";
                Tap(Factory().popupBuildHandler->ThisSceneObject(), row);
                ++builds;
                ledger -= price;
                const int id = 101 + n;
                Seconds(2.5);  // the hammer, the finished building, the new stage
                EXPECT_EQ(spots[static_cast<size_t>(n)]->currentItem, stage) << id;
                EXPECT_EQ(sqlite_->GetInt(DataKey::BUDILDING + std::to_string(id), 0), stage);
                EXPECT_EQ(Data::currentCoin, ledger) << "build " << builds;
                EXPECT_EQ(sqlite_->GetInt(DataKey::CURRENT_COIN, -1), ledger);
                EXPECT_EQ(sqlite_->GetInt(DataKey::KEY_CURRENT_KEY_CHESS, 0), keys) << "building takes no key";
                const auto events = analytics.Named("PLAYER_BUILD_KINGDOM");
                EXPECT_EQ(static_cast<int>(events.size()), builds);
                if (!events.empty())
                    EXPECT_EQ(std::get<std::string>(events.back().parameters.at(0).value), std::to_string(builds));
                log.push_back("build " + std::to_string(id) + " stage " + std::to_string(stage) + ", coins " +
                              std::to_string(Data::currentCoin));
                if (HasFailure()) return log;
            }
        // The 25th build completed the world: its popup at 3.75 s after the press (2.5 s gone).
        EXPECT_EQ(Factory().popupCompleteKingdomHandler.Get(), nullptr);
        Seconds(1.3);
        EXPECT_NE(Factory().popupCompleteKingdomHandler.Get(), nullptr);
        if (Factory().popupCompleteKingdomHandler.Get() == nullptr) return log;
        Tap(Factory().popupCompleteKingdomHandler->ThisSceneObject(), "Panel/Claim");
        ledger += 2 * 1000;  // the world's bonus, doubled as every paying popup pays
        EXPECT_TRUE(CoinsReach(ledger)) << Data::currentCoin << " against " << ledger;
        log.push_back("world 0 complete, coins " + std::to_string(Data::currentCoin));

        // A spot dragged to a new place; then a new process at counter 21.
        ViewKingdomItem* moved = spots[2];
        const Platform::Vector2 from = ScreenOf(moved->GetSceneObject());
        Script().UseTouch(true).Press(from);
        Script().DragAlong({{from.x + 20, from.y}, {from.x + 40, from.y + 10}, {from.x + 60, from.y + 20}});
        Script().ReleaseAt({from.x + 60, from.y + 20});
        Play();
        Seconds(0.5);
        const std::string placement = sqlite_->GetString(DataKey::KINGDOM_ITEM + "103", "");
        EXPECT_NE(placement, "");
        std::vector<std::string> stamps;
        for (int id = 101; id <= 105; ++id) stamps.push_back(sqlite_->GetString(DataKey::TIME_GET_COIN + std::to_string(id), ""));

        Launch(21);
        if (HasFatalFailure()) return log;
        Seconds(0.5);
        EXPECT_EQ(Data::currentCoin, ledger) << "the coins kept";
        spots = Spots(0);
        for (ViewKingdomItem* s : spots) EXPECT_EQ(s->currentItem, 5) << "the stages kept";
        EXPECT_EQ(sqlite_->GetString(DataKey::KINGDOM_ITEM + "103", ""), placement) << "the placement kept";
        const Platform::Vector3 at = spots[2]->GetSceneObject().GetTransform().LocalPosition();
        EXPECT_EQ(Quellbrook::Controller::BuildItem::FormatPlacement(at, spots[2]->GetSceneObject().GetTransform().LocalScale()),
                  placement) << "and shown";
        for (int id = 101; id <= 105; ++id)
            EXPECT_EQ(sqlite_->GetString(DataKey::TIME_GET_COIN + std::to_string(id), ""), stamps[static_cast<size_t>(id - 101)]);
        log.push_back("restart, coins " + std::to_string(Data::currentCoin) + ", 103 at " + placement);

        // Counter 21: the selector unlocks world 1; card 2 stays locked.
        Tap(Kingdom().GetSceneObject(), "Hud/World");
        Seconds(8.0);
        EXPECT_EQ(sqlite_->GetInt(DataKey::WORLD_UNLOCK, 0), 1);
        Platform::SceneObject& selector = Factory().popupWorldHandler->ThisSceneObject();
        EXPECT_TRUE(Child(selector, "Scroll/Cards/Card2/Locked")->IsActiveSelf()) << "card 2 stays locked";
        Tap(selector, "Scroll/Cards/Card1/Miniature");
        EXPECT_EQ(sqlite_->GetInt(DataKey::CURRENT_WORLD, 0), 1);
        EXPECT_TRUE(Kingdom().viewsKingdom[1]->GetSceneObject().IsActiveSelf()) << "the kingdom shows world 1";
        EXPECT_FALSE(Kingdom().viewsKingdom[0]->GetSceneObject().IsActiveSelf());
        EXPECT_EQ(sqlite_->GetInt(DataKey::NEW_WORLD + "1", 0), 1);
        SwipeInTheBonus(log, ledger);
        log.push_back("world 1 shown, coins " + std::to_string(Data::currentCoin));
        for (const auto& e : analytics.Events()) log.push_back("event " + e.name);
        return log;
    }

protected:
    TempFolder folder_;
    std::shared_ptr<Platform::SqliteStore> sqlite_;
    std::shared_ptr<Platform::FakeClock> clock_;
};

TEST_F(KingdomFlow, AWorldIsBuiltOnEarnedCoinsCompletedKeptAndTheNextOneOpens) {
    const std::vector<std::string> first = Run();
    ASSERT_FALSE(HasFailure());
    const std::vector<std::string> second = Run();
    EXPECT_EQ(first, second) << "two runs record the same";
}

}  // namespace
