// The kingdom in a real window on a virtual display: the kingdom, the build list and the world
// selector checked at known pixels of the window's own frame, and a click pushed through SDL's
// own event queue on a build button that puts stage 1 on its spot.
#include <string>

#include "game/flow/DataKey.h"
#include "game/meta/BuildResource.h"
#include "game/meta/PopupKingDom.h"
#include "game/meta/ViewKingdomItem.h"
#include "platform/core/Clock.h"
#include "tests/game/meta/PictureFixture.h"
#include "tests/support/VirtualDisplay.h"

using namespace MetaTest;
using Platform::Color;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataKey;

namespace {

class KingdomWindow : public PictureFixture {
public:
    void SetUp() override {
        MetaFixture::SetUp();
        if (std::string why = display_.Start(560); !why.empty()) GTEST_SKIP() << why << ": no real-window test";
        // Building 101 at stage 3 and 102 finished; 103 not yet built.
        for (const auto& [id, stage] : {std::pair{101, 3}, std::pair{102, 5}}) {
            store_->SetInt(DataKey::BUDILDING + std::to_string(id), stage);
            store_->SetString(DataKey::TIME_GET_COIN + std::to_string(id), "12/18/2026 07:53:16");
        }
        clock_ = std::make_shared<Platform::FakeClock>(Platform::DateTime(2026, 12, 18, 7, 53, 16));
        Platform::Clock::Set(clock_);
        Open(Platform::RenderTarget::Window);
        Data::currentLevel = 21;
        Data::currentCoin = 1000;
    }
    Quellbrook::UI::PopupKingDom& Kingdom() {
        return *dynamic_cast<Quellbrook::UI::PopupKingDom*>(Factory().popupKingDomHandler.Get());
    }
    static bool Red(Color c) { return c.r > 0.7f && c.g < 0.5f && c.b < 0.5f; }
    static bool Sky(Color c) { return c.b > 0.85f && c.r > 0.5f && c.r < c.b; }
    static bool Orange(Color c) { return c.r > 0.85f && c.g > 0.5f && c.g < 0.8f && c.b < 0.3f; }
    static bool Blue(Color c) { return c.b > 0.55f && c.r < 0.4f; }

    void TearDown() override {
        MetaFixture::TearDown();
        Platform::Clock::Reset();
    }

    VirtualDisplay display_;
    std::shared_ptr<Platform::FakeClock> clock_;
};

TEST_F(KingdomWindow, TheScreensAreDrawnAndARealClickBuildsStageOne) {
    Factory().ShowPopupKingDom({});
    Settle();
    Seconds(1.0);  // the spots' first coins have dropped to their feet, off the roofs
    auto kingdom = Capture();
    ASSERT_TRUE(kingdom);
    ASSERT_EQ(kingdom->Width(), 540);
    ASSERT_EQ(kingdom->Height(), 960);
    EXPECT_TRUE(Red(kingdom->GetPixel(48, 58))) << "the back button";
    EXPECT_TRUE(Sky(kingdom->GetPixel(270, 250))) << "the meadow's sky";
    EXPECT_TRUE(Red(kingdom->GetPixel(130, 638))) << "the house's roof at stage 3";

    Quellbrook::Controller::ViewKingdomItem* spot = Kingdom().viewsKingdom[0]->ViewOf(103);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->currentItem, 0);
    ClickWindow(Pixel(*Child(Kingdom().GetSceneObject(), "Hud/Build")));
    Settle();
    ASSERT_NE(Factory().popupBuildHandler.Get(), nullptr);
    auto list = Capture();
    ASSERT_TRUE(list);
    EXPECT_TRUE(Orange(list->GetPixel(410, 395))) << "the finished tower's mark";
    EXPECT_TRUE(Blue(list->GetPixel(45, 500))) << "the list's panel";

    ClickWindow(Pixel(*Child(Factory().popupBuildHandler->ThisSceneObject(), "Panel/Scroll/Content/World0/Row3/Button")));
    EXPECT_EQ(Data::currentCoin, 900) << "stage 1 paid";
    Seconds(2.5);  // the hammer, then the building
    EXPECT_EQ(spot->currentItem, 1);
    auto* image = spot->GetSceneObject().GetComponent<Platform::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->IsEnabled());
    EXPECT_EQ(image->GetSprite(), Quellbrook::Controller::BuildResource::Instance().Find(103)->item[0].sprite.Get())
        << "the spot shows stage 1";

    Kingdom().ShowWorld();
    Seconds(4.0);
    auto world = Capture();
    ASSERT_TRUE(world);
    EXPECT_TRUE(Blue(world->GetPixel(200, 294))) << "world 1's name banner, its card unlocking";
}

}  // namespace
