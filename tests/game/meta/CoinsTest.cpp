// Coin bursts, the doubled credit and the kingdom pick-up, on the game's own burst template.
#include <algorithm>
#include <vector>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/meta/FishCoin.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/Log.h"
#include "platform/ui/Label.h"
#include "tests/game/meta/MetaFixture.h"

using namespace MetaTest;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;

namespace {

class Coins : public MetaFixture {
public:
    std::vector<FishCoin*> Flying() { return engine_->FindObjectsOfType<FishCoin>(); }
    Platform::Animator& CounterAnimator() { return *counter->GetComponent<Platform::Animator>(); }
    // Frame of the first "scale=true" on the counter, counted from now.
    int FramesToFirstPulse() {
        const size_t before = CounterAnimator().Changes().size();
        return FramesUntil([&] { return CounterAnimator().Changes().size() > before; });
    }
};

TEST_F(Coins, SeededBurstsLandWithinTheirWindowAndPulseTheCounter) {
    StartScene();
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Platform::EngineRandom::InitState(seed);
        FishCoinManager::Instance().CreateFishCoin(&source->GetTransform(), &counter->GetTransform());
        Platform::Transform* avatar = canvas->GetTransform().Find("avatar");
        ASSERT_NE(avatar, nullptr);
        driver_->Step(2);  // laid out: the burst still starts where the source is
        EXPECT_EQ(avatar->LocalPosition(), source->GetTransform().LocalPosition());
        const int frames = 2 + FramesToFirstPulse();
        // 0.5 s of scale-in and wait, then 0.3 to 0.5 s of flight (frames of 1/60 s).
        EXPECT_GE(frames, 48);
        EXPECT_LE(frames, 61);
        EXPECT_EQ(CounterAnimator().Changes().back(), "scale=true");
        // Every pulse ends 0.05 s after its coin lands.
        driver_->Step(20);
        EXPECT_EQ(CounterAnimator().Changes().back(), "scale=false");
        driver_->Step(60 * 3);
        EXPECT_TRUE(Flying().empty());
        EXPECT_EQ(canvas->GetTransform().Find("avatar"), nullptr);
    }
}

TEST_F(Coins, CoinsSetOffWithTheAnimatorOffTowardWhereTheCounterWasThen) {
    StartScene();
    Platform::EngineRandom::InitState(9);
    FishCoinManager::Instance().CreateFishCoin(&source->GetTransform(), &counter->GetTransform());
    Platform::Transform* avatar = canvas->GetTransform().Find("avatar");
    ASSERT_NE(avatar, nullptr);
    auto* burstAnimator = avatar->GetSceneObject().GetComponentInChildren<Platform::Animator>();
    ASSERT_NE(burstAnimator, nullptr);
    EXPECT_TRUE(burstAnimator->IsEnabled());
    driver_->Step(33);  // past the 0.5 s of scale-in and wait: the coins are on their way
    EXPECT_FALSE(burstAnimator->IsEnabled());
    const Platform::Vector3 then = counter->GetTransform().Position();
    // The counter moves away: the coins keep to where it was as they set off.
    counter->GetComponent<Platform::RectTransform>()->SetAnchoredPosition({-300, 0});
    std::vector<Platform::Ref<FishCoin>> coins;
    for (FishCoin* c : Flying()) coins.emplace_back(c);
    ASSERT_EQ(coins.size(), 5u);
    driver_->Step(26);  // 0.43 s into flights of at most 0.5 s
    ASSERT_GT((counter->GetTransform().Position() - then).Magnitude(), 100.0f);
    for (auto& c : coins)
        if (FishCoin* coin = c.Get()) {
            const Platform::Vector3 at = coin->GetTransform().Position();
            EXPECT_LT((at - then).Magnitude(), (at - counter->GetTransform().Position()).Magnitude());
        }
    driver_->Step(10);
    EXPECT_TRUE(Flying().empty());

    // The counter destroyed while the coins fly: they land on nothing and nothing breaks.
    Platform::LogRecorder log;
    FishCoinManager::Instance().CreateFishCoin(&source->GetTransform(), &counter->GetTransform());
    driver_->Step(33 + 5);
    ASSERT_EQ(Flying().size(), 5u);
    Platform::Destroy(counter);
    driver_->Step(40);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0u);
}

TEST_F(Coins, CreditIsTwiceTheBaseAfterTheDelayEvenWhenTheTargetIsGone) {
    StartScene();
    Data::currentCoin = 50;
    bool after = false;
    FishCoinManager::AddScore(150, &source->GetTransform(), &counter->GetTransform(), [&] { after = true; });
    driver_->Step(30);
    // The counter goes away while the coins fly: they land on nothing and nothing breaks.
    Platform::Destroy(counter);
    const int frames = FramesUntil([&] { return Data::currentCoin != 50; });
    EXPECT_NEAR(30 + frames, 75, 1);  // 1.25 s
    EXPECT_EQ(Data::currentCoin, 350);
    EXPECT_EQ(store_->GetInt(DataKey::CURRENT_COIN), 350);
    EXPECT_TRUE(after);
    const auto played = Recorder().Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "CoinMove"), 1);
}

TEST_F(Coins, AKingdomCoinIsCreditedOnceAtItsPlainValue) {
    StartScene();
    Data::currentCoin = 10;
    DataHander::isLoadBank = false;
    const Platform::SceneObject* burst = FishCoinManager::Instance().fishCoinAvatar.Get();
    ASSERT_NE(burst, nullptr);
    Platform::SceneObject* ground = Platform::Instantiate(*burst, &canvas->GetTransform());
    ground->SetActive(true);
    FishCoin* coin = ground->GetComponentsInChildren<FishCoin>().front();
    coin->Init(25);
    coin->Rotation();
    const float y = coin->GetTransform().LocalPosition().y;
    coin->ShowScore(&counter->GetTransform());
    coin->ShowScore(&counter->GetTransform());
    EXPECT_TRUE(coin->isMove);
    // The "+ n" text beside it.
    Platform::Label* text = nullptr;
    for (Platform::Label* l : ground->GetComponentsInChildren<Platform::Label>()) text = l;
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "+ 25");
    driver_->Step();
    // It rises from where the coin lay.
    EXPECT_NEAR(text->GetTransform().LocalPosition().x, coin->GetTransform().LocalPosition().x, 0.01f);
    EXPECT_GT(text->GetTransform().LocalPosition().y, y);
    // It drops 125 units in 0.15 s (9 frames), then flies.
    const int dropped = FramesUntil([&] { return coin->GetTransform().LocalPosition().y <= y - 124.99f; }, 20);
    EXPECT_NEAR(1 + dropped, 9, 1);
    // 0.5 s after the flight starts: the has-coin sound, the credit and the bank refresh.
    Recorder().Clear();
    const int credited = FramesUntil([&] { return Data::currentCoin != 10; }, 60);
    EXPECT_NEAR(credited, 30, 2);
    const auto played = Recorder().Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), "HasCoin"), 1);
    // The text rose 150 to 300 units over its first 0.5 s and is gone at 1.25 s.
    ASSERT_FALSE(ground->GetComponentsInChildren<Platform::Label>().empty());
    const float rise = text->GetTransform().LocalPosition().y - y;
    EXPECT_GE(rise, 150.0f - 0.01f);
    EXPECT_LE(rise, 300.0f + 0.01f);
    driver_->Step(76 - 1 - dropped - credited);
    EXPECT_TRUE(ground->GetComponentsInChildren<Platform::Label>().empty());
    driver_->Step(60 * 2);
    EXPECT_EQ(Data::currentCoin, 35);
    EXPECT_TRUE(DataHander::isLoadBank);
    EXPECT_TRUE(ground->GetComponentsInChildren<Platform::Label>().empty());
}

TEST_F(Coins, AManagerWithoutATemplateWarnsAndStillCredits) {
    StartScene();
    FishCoinManager::Instance().fishCoinAvatar = nullptr;
    Platform::LogRecorder log;
    Data::currentCoin = 0;
    FishCoinManager::AddScore(100, &source->GetTransform(), &counter->GetTransform());
    driver_->Step(80);
    EXPECT_EQ(Data::currentCoin, 200);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "fishCoinAvatar"));
}

}  // namespace
