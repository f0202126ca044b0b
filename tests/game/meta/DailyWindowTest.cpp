// The daily reward as drawn: an off-screen picture checked at known pixels (a claimed tile
// with its tick, today's highlight, a tile not yet claimed, the claim buttons and the
// seventh day's skin), and in a real window on a virtual display a click pushed through
// SDL's own event queue claims the day.
#include <memory>
#include <string>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/meta/DayItem.h"
#include "game/meta/PopupDailyReward.h"
#include "platform/core/Clock.h"
#include "tests/game/meta/PictureFixture.h"
#include "tests/support/VirtualDisplay.h"

using namespace MetaTest;
using Platform::Color;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;

namespace {

class DailyPicture : public PictureFixture {
public:
    void TearDown() override {
        MetaFixture::TearDown();
        Platform::Clock::Reset();
    }
    // Day 3 of week 0 on offer, days 1 and 2 claimed.
    void OpenDaily(Platform::RenderTarget target) {
        Platform::Clock::Set(std::make_shared<Platform::FakeClock>(Platform::DateTime(2026, 3, 5, 10, 0, 0)));
        Open(target);
        DataHander::curDailyGift = 3;
        DataHander::weekNumber = 0;
        DataHander::UpdateHasGift(1);
        DataHander::UpdateDataDay(1, 1);
        DataHander::UpdateDataDay(2, 1);
        Factory().ShowPopupDailyReward({});
        Settle();
    }
    Platform::SceneObject& Popup() { return Factory().popupDailyRewardHandler->ThisSceneObject(); }
    using PictureFixture::Pixel;
    Platform::Vector2 Pixel(const std::string& path) {
        Platform::SceneObject* o = Child(Popup(), path);
        EXPECT_NE(o, nullptr) << path;
        return o ? PictureFixture::Pixel(*o) : Platform::Vector2{};
    }
    static bool Greenish(Color c) { return c.g > 0.5f && c.g > c.r + 0.15f && c.g > c.b + 0.15f; }
    static bool Yellowish(Color c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.45f; }
    static bool Cream(Color c) { return c.r > 0.9f && c.g > 0.8f && c.b > 0.55f && c.b < 0.9f; }
};

TEST_F(DailyPicture, TilesShowClaimedTodayAndNotYetWithTheSeventhDaysSkin) {
    OpenDaily(Platform::RenderTarget::OffScreen);
    auto shot = Capture("/tmp/quellbrook_daily.png");
    ASSERT_TRUE(shot);
    const float scale = shot->Width() / 1080.0f;
    auto at = [&](const std::string& path, float dx = 0, float dy = 0) {
        const Platform::Vector2 p = Pixel(path);
        return shot->GetPixel(static_cast<int>(p.x + dx * scale), static_cast<int>(p.y + dy * scale));
    };
    // Tile faces just inside their lower left corner, away from the labels.
    EXPECT_TRUE(Greenish(at("Panel/Days/Day1", -95, 115))) << "day 1 claimed";
    EXPECT_TRUE(Greenish(at("Panel/Days/Day1/Tick", -45, 0))) << "day 1 ticked";
    EXPECT_FALSE(Greenish(at("Panel/Days/Day4", -45, -30))) << "day 4 not ticked";
    EXPECT_TRUE(Yellowish(at("Panel/Days/Day3", -95, 115))) << "day 3 is today";
    EXPECT_TRUE(Cream(at("Panel/Days/Day4", -95, 115))) << "day 4 not yet";
    EXPECT_TRUE(Greenish(at("Panel/Claim", -120, -30))) << "claim";
    const Color video = at("Panel/Video", -150, -30);
    EXPECT_GT(video.r, video.b + 0.3f) << "the video claim (orange)";
    // The clown fish of the seventh day: orange body with white bands, not the tile's cream.
    EXPECT_FALSE(Cream(at("Panel/Days/Day7/Gift/Skin", -20, 0))) << "the week's skin";
}

// Writes the seventh day of week 3 (coins) to /tmp/quellbrook_daily7.png (run by hand).
TEST_F(DailyPicture, DISABLED_WriteSeventhDayCoins) {
    OpenDaily(Platform::RenderTarget::OffScreen);
    Factory().HideAll();
    Settle();
    DataHander::curDailyGift = 7;
    DataHander::weekNumber = 3;
    DataHander::UpdateFishGift(0);
    for (int d = 1; d <= 6; ++d) DataHander::UpdateDataDay(d, 1);
    Factory().ShowPopupDailyReward({});
    Settle();
    Capture("/tmp/quellbrook_daily7.png");
}

class DailyWindow : public DailyPicture {
public:
    void SetUp() override {
        DailyPicture::SetUp();
        if (std::string why = display_.Start(521); !why.empty()) GTEST_SKIP() << why << ": no real-window test";
    }
    VirtualDisplay display_;
};

TEST_F(DailyWindow, ARealClickClaimsTheDay) {
    OpenDaily(Platform::RenderTarget::Window);
    Data::currentCoin = 0;
    const Platform::Vector2 claim = Pixel("Panel/Claim");
    ClickWindow(claim);
    Seconds(2);
    EXPECT_EQ(Data::currentCoin, 200);
    EXPECT_EQ(DataHander::LoadDataDay(3), 1);
    EXPECT_FALSE(Popup().IsActiveSelf());
}

}  // namespace
