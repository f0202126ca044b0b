// The win popup and the chest room as drawn: off-screen pictures checked at known pixels
// (the flask's water, the lit icons, the fight-boss button, the room's key icons), and in a
// real window on a virtual display a click pushed through SDL's own event queue opens a chest.
#include <string>

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/StartupLoad.h"
#include "game/meta/ChestItem.h"
#include "game/meta/PopupChess.h"
#include "game/screens/PopupWin.h"
#include "platform/render/Bitmap.h"
#include "tests/game/meta/PictureFixture.h"
#include "tests/support/VirtualDisplay.h"

using namespace MetaTest;
using Platform::Color;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataHander;

namespace {

// Samples single pixels of a captured picture and sorts them into broad colour classes, so small
// shifts in shading or smoothing do not fail a test.
class KeysPictures : public PictureFixture {
public:
    // The offset is in picture pixels from the object's own pixel and is not scaled with the
    // picture size. A missing path is reported and gives a default colour, so the remaining
    // samples still run.
    Color At(const Platform::Bitmap& shot, Platform::SceneObject& root, const std::string& path, float dx = 0, float dy = 0) {
        Platform::SceneObject* o = Child(root, path);
        EXPECT_NE(o, nullptr) << path;
        if (o == nullptr) return {};
        const Platform::Vector2 p = Pixel(*o);
        return shot.GetPixel(static_cast<int>(p.x + dx), static_cast<int>(p.y + dy));
    }
    // The classes used on the same spot exclude each other: a key icon cannot be both Yellowish,
    // with red above 0.8, and Dim, with red below 0.45.
    static bool Yellowish(Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f; }
    static bool Bluish(Color c) { return c.b > 0.7f && c.b > c.r + 0.3f; }
    static bool Reddish(Color c) { return c.r > 0.7f && c.g < 0.45f && c.b < 0.35f; }
    static bool Dim(Color c) { return c.r < 0.45f && c.g < 0.45f; }
};

TEST_F(KeysPictures, TheWinPopupShowsTheFlaskTheLitIconsAndTheFightBoss) {
    Open(Platform::RenderTarget::OffScreen);
    Data::currentLevel = 5;  // level 4 won: the boss is next
    // The win adds 10, so the flask is expected at 90%. The value is saved as well as set, which
    // keeps memory and store in step.
    DataHander::precentCurrent = 80;
    DataHander::SavePrecentCurrent();
    DataHander::processIndex = 2;
    DataHander::SaveProcessIndex();
    Factory().ShowPopupWin({}, {}, {}, {}, {});
    // Leaves time for the popup's animations to finish before the picture is taken.
    Seconds(2);
    auto shot = Capture("/tmp/quellbrook_win.png");
    ASSERT_TRUE(shot);
    Platform::SceneObject& win = Factory().popupWinHandler->ThisSceneObject();
    EXPECT_TRUE(Bluish(At(*shot, win, "Panel/Flask/Water", 0, 40))) << "the water, 90% full";
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Yellowish(At(*shot, win, "Panel/Process/Icon" + std::to_string(i), 0, -10))) << i;
    // The last icon turns red when lit, unlike the yellow of the four before it, so it is tested
    // for the absence of red.
    EXPECT_FALSE(Reddish(At(*shot, win, "Panel/Process/Icon4", -30, -20))) << "the boss icon is not lit yet";
    const Color boss = At(*shot, win, "Panel/FightBoss", 80, 0);
    // The sampled colour is printed on failure, which shows how far off the threshold it was.
    EXPECT_TRUE(Reddish(boss)) << "fight boss " << boss.r << " " << boss.g << " " << boss.b;
}

TEST_F(KeysPictures, TheRoomShowsItsKeysAndSpentOnesDim) {
    Open(Platform::RenderTarget::OffScreen);
    Factory().ShowPopupChess();
    Settle();
    auto& room = dynamic_cast<PopupChess&>(*Factory().popupChessHandler.Get());
    // Opening one chest spends one of the room's three keys. The icons go dim from the last one,
    // so Key2 is spent while Key0 and Key1 stay lit.
    Tap(room.GetSceneObject(), "Panel/Chests/Chest4");
    auto shot = Capture("/tmp/quellbrook_chests.png");
    ASSERT_TRUE(shot);
    Platform::SceneObject& root = room.GetSceneObject();
    EXPECT_TRUE(Yellowish(At(*shot, root, "Panel/Key0", -12, 0)));
    EXPECT_TRUE(Yellowish(At(*shot, root, "Panel/Key1", -12, 0)));
    EXPECT_TRUE(Dim(At(*shot, root, "Panel/Key2", -12, 0))) << "the key spent";
}

class KeysWindow : public KeysPictures {
public:
    void SetUp() override {
        KeysPictures::SetUp();
        // Start returns the reason it failed, or an empty string on success. Without a display the
        // test is skipped, not failed, so machines that cannot provide one still pass.
        if (std::string why = display_.Start(530); !why.empty()) GTEST_SKIP() << why << ": no real-window test";
    }
    // The click needs frames to travel through the event queue and take effect, so it settles
    // before returning.
    void Click(Platform::Vector2 pixel) {
        ClickWindow(pixel);
        Settle();
    }
    // As a fixture member it is destroyed after TearDown has run, so the display is still there
    // during teardown.
    VirtualDisplay display_;
};

TEST_F(KeysWindow, ARealClickOpensAChest) {
    Open(Platform::RenderTarget::Window);
    Factory().ShowPopupChess();
    Settle();
    auto& room = dynamic_cast<PopupChess&>(*Factory().popupChessHandler.Get());
    Platform::SceneObject* chest = Child(room.GetSceneObject(), "Panel/Chests/Chest0");
    // Stops the test here if the path is wrong, since the next line reads through the pointer.
    ASSERT_NE(chest, nullptr);
    Click(Pixel(*chest));
    EXPECT_TRUE(chest->GetComponent<ChestItem>()->IsOpen());
    // Exactly one: the click must reach the room once, not twice.
    EXPECT_EQ(room.clickValue, 1);
}

}  // namespace
