// The skins popup and the bank as drawn: off-screen pictures checked at known pixels (rows,
// lock, selection frame, the bank and its buttons), and in a real window on a virtual display
// a click pushed through SDL's own event queue buys a skin.
#include <functional>
#include <stdexcept>
#include <string>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/StartupLoad.h"
#include "game/meta/PopupSkin.h"
#include "platform/render/Bitmap.h"
#include "tests/game/meta/PictureFixture.h"
#include "tests/support/VirtualDisplay.h"

using namespace MetaTest;
using Platform::Color;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;

namespace {

// Opens the skins popup and the bank on a software-drawn target and judges them by the colour at
// chosen points. A point is an object's centre in the picture plus a small offset, and loose
// colour tests stand in for exact values. The window fixture further down reuses the same helpers,
// but sends its click through a real window and checks the purchase in the game data.
class MetaPictures : public PictureFixture {
public:
    void ShowSkins() {
        Factory().ShowPopupSkin({});
        Settle();
    }
    // The index is the row's place among the content's children, counted from 0. A missing row or
    // part throws with its name, so a changed layout fails with a readable message.
    Platform::SceneObject& RowPart(int index, const std::string& part) {
        auto& popup = dynamic_cast<Quellbrook::UI::PopupSkin&>(*Factory().popupSkinHandler.Get());
        Platform::Transform* row = popup.content->GetTransform().GetChild(index);
        if (row == nullptr) throw std::runtime_error("no row " + std::to_string(index));
        Platform::SceneObject* o = Child(row->GetSceneObject(), part);
        if (o == nullptr) throw std::runtime_error("no part " + part);
        return *o;
    }
    // Channels run from 0 to 1, and green must lead both others by 0.2: (0.3, 0.8, 0.3) passes,
    // while a near-white (0.9, 0.95, 0.9) does not.
    static bool Greenish(Color c) { return c.g > 0.55f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; }
    // Red is compared with each of the other two, so all three must lie close together at medium
    // brightness.
    static bool Greyish(Color c) { return c.r > 0.35f && c.r < 0.7f && std::abs(c.r - c.b) < 0.12f && std::abs(c.r - c.g) < 0.12f; }
    static bool Pale(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }
    static bool Pinkish(Color c) { return c.r > 0.85f && c.g < 0.75f && c.b > 0.6f; }
};

TEST_F(MetaPictures, TheSkinsPopupShowsRowsLocksAndTheSelectionFrame) {
    Open(Platform::RenderTarget::OffScreen);
    // Covers the 300 of row 1 but not the 2000 of the locked row. It is set after Open, whose
    // start-up load could replace it, and before the popup is shown.
    Data::currentCoin = 600;
    ShowSkins();
    auto shot = Capture("/tmp/quellbrook_skins.png");
    ASSERT_TRUE(shot);
    // Offsets are in picture pixels from the object's centre, with the origin at the top left, so
    // a negative dy samples above the centre.
    auto at = [&](Platform::SceneObject& o, float dx, float dy) {
        const Platform::Vector2 p = Pixel(o);
        return shot->GetPixel(static_cast<int>(p.x + dx), static_cast<int>(p.y + dy));
    };
    // Row 0 (the default, selected): its green frame at the left edge of the card.
    Platform::SceneObject& selected = RowPart(0, "Bg");
    // The card is 260 units wide on a 1080-unit layout: a picture 540 pixels wide gives 65, and
    // the sample then sits 63 pixels left of the centre, just inside the edge.
    const float halfWidth = 0.5f * 260.0f * shot->Width() / 1080.0f;
    EXPECT_TRUE(Greenish(at(selected, -halfWidth + 2, 0))) << "selection frame";
    // Row 1 (300, affordable): the green buy button; row 6 (2000): the grey lock over it.
    EXPECT_TRUE(Greenish(at(RowPart(1, "Group/Buy"), 0, -8))) << "buy";
    EXPECT_TRUE(Greyish(at(RowPart(5, "Group/Lock"), 30, -12))) << "lock";
    // Cards not selected have the plain frame.
    EXPECT_FALSE(Greenish(at(RowPart(1, "Bg"), -halfWidth + 2, 0)));
}

TEST_F(MetaPictures, TheBankIsDrawnWithItsPigAndButtons) {
    Open(Platform::RenderTarget::OffScreen);
    DataHander::levelBank = 1;
    Data::currentCoin = 5000;
    Factory().ShowPopupBank(120, 0, 1);
    Settle();
    auto shot = Capture("/tmp/quellbrook_bank.png");
    ASSERT_TRUE(shot);
    auto* bank = Factory().popupBankHandler.Get();
    ASSERT_NE(bank, nullptr);
    auto at = [&](const std::string& path, float dx = 0, float dy = 0) {
        const Platform::Vector2 p = Pixel(*Child(bank->ThisSceneObject(), path));
        return shot->GetPixel(static_cast<int>(p.x + dx), static_cast<int>(p.y + dy));
    };
    EXPECT_TRUE(Pinkish(at("Panel/BankIcon"))) << "the piggy bank";
    EXPECT_TRUE(Greenish(at("Panel/Claim", -60, -15))) << "claim";
    // The two channels are compared with each other, so the check depends on the button's hue and
    // not on its exact shade.
    const Color upgrade = at("Panel/Upgrade", -200, 0);
    EXPECT_GT(upgrade.b, upgrade.r + 0.2f) << "the upgrade is on (blue)";
}

// Writes the shop and the coin popups to /tmp/quellbrook_<name>.png (run by hand).
TEST_F(MetaPictures, DISABLED_WritePopupPictures) {
    // GoogleTest skips names starting with DISABLED_ unless it is run with
    // --gtest_also_run_disabled_tests.
    Open(Platform::RenderTarget::OffScreen);
    const struct {
        const char* name;
        std::function<void()> show;
    } popups[] = {{"shop", [this] { Factory().ShowPopupShop({}); }},
                  {"coincollect", [this] { Factory().ShowCoinCollect(150); }},
                  {"completekingdom", [this] { Factory().ShowCompleteKingdom(1000); }},
                  {"giftcoin", [this] { Factory().ShowGiftCoin(100, Quellbrook::UI::PopupSkin::kGiftTitle); }}};
    for (const auto& p : popups) {
        p.show();
        Settle();
        Capture(("/tmp/quellbrook_" + std::string(p.name) + ".png").c_str());
        // Hides the popup and lets the screen settle, so that one popup does not show in the next
        // one's picture.
        Factory().HideAll();
        Settle();
    }
}

// Adds a virtual display, so the popup can be opened in a real window and clicked there. The
// display has to start in SetUp, before a test opens its window.
class MetaWindow : public MetaPictures {
public:
    void SetUp() override {
        MetaPictures::SetUp();
        // Start gives an empty string on success and otherwise the reason. The skip returns from
        // SetUp and the test body does not run, so a machine without a display reports a skip and
        // not a failure.
        if (std::string why = display_.Start(520); !why.empty()) GTEST_SKIP() << why << ": no real-window test";
    }
    void Click(Platform::Vector2 pixel) {
        ClickWindow(pixel);
        Settle();
    }
    // Being a member, the display outlives TearDown and is still there while the fixture shuts
    // down.
    VirtualDisplay display_;
};

TEST_F(MetaWindow, ARealClickBuysASkin) {
    Open(Platform::RenderTarget::Window);
    Data::currentCoin = 1000;
    ShowSkins();
    Click(Pixel(RowPart(1, "Group/Buy")));
    // Row 1 costs 300, so 1000 becomes 700 only if the click reached the button, and did so once.
    EXPECT_EQ(Data::currentCoin, 700);
    EXPECT_EQ(Data::currentPlayerID, "blue_fish");
    EXPECT_TRUE(SkinResources::Instance()->GetSkinByID("blue_fish")->isHas);
}

}  // namespace
