// The real program in a window on a virtual display, set up by the same Program as main:
// clicks pushed through SDL's own event queue at the controls' screen points (the start
// button, level 1's pin, the win popup's next button, the home button), and the loading bar,
// the menu, the level, the win popup and the menu again captured, checked at known pixels
// and kept as PNG files beside the test.
#include <SDL.h>

#include <cmath>
#include <string>

#include "game/flow/DataKey.h"
#include "game/flow/Launcher.h"
#include "game/level/LevelRoot.h"
#include "game/screens/MenuController.h"
#include "platform/render/Bitmap.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Window.h"
#include "tests/app/WholeGame.h"
#include "tests/support/SdlMouse.h"
#include "tests/support/VirtualDisplay.h"

using Platform::Color;

namespace WholeGameTest {
namespace {

class WindowGame : public ::testing::Test {
public:
    void SetUp() override {
        if (std::string why = display_.Start(520); !why.empty()) GTEST_SKIP() << why << ": no real-window test";
        game_.emplace();
        game_->SetWindowed(true);
        Quellbrook::App::ProgramOptions options;
        options.softwareRender = true;
        game_->Launch(options);
    }
    void TearDown() override {
        game_.reset();
        display_.Stop();
    }
    Platform::RenderModule& Render() { return *game_->Engine().FindModule<Platform::RenderModule>(); }

    // The next frame, captured and written to `name`.png beside the test.
    std::shared_ptr<Platform::Bitmap> Capture(const std::string& name) {
        Render().RequestCapture();
        game_->Step();
        EXPECT_EQ(Render().CaptureError(), "");
        auto shot = Render().LastCapture();
        if (shot) {
            std::string error;
            EXPECT_TRUE(shot->SavePng(std::string(QUELLBROOK_SHOTS_DIR) + "/" + name + ".png", error)) << error;
        }
        return shot;
    }
    // A left click through SDL's queue at a screen point (y up, as the game counts it).
    void Click(Platform::Vector2 screen) {
        const int x = static_cast<int>(screen.x);
        const int yDown = static_cast<int>(Render().ScreenSize().y - screen.y);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            ASSERT_TRUE(PushLeftButton(Render().GetWindow()->Handle(), type, x, yDown)) << SDL_GetError();
            game_->Step();
        }
        game_->Step();
    }
    void Click(Platform::SceneObject& o) { Click(ScreensTest::ScreensFixture::ScreenOf(o)); }
    static Platform::Vector2 Screen(Platform::Vector2 world) {
        Platform::Vector3 s = Platform::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        return {s.x, s.y};
    }
    // The pixel at a screen point (y up) of a picture.
    static Color At(const Platform::Bitmap& shot, Platform::Vector2 screen) {
        return shot.GetPixel(static_cast<int>(screen.x), shot.Height() - 1 - static_cast<int>(screen.y));
    }
    static int Count(const Platform::Bitmap& shot, bool (*test)(Color)) {
        int n = 0;
        for (int y = 0; y < shot.Height(); y += 3)
            for (int x = 0; x < shot.Width(); x += 3) n += test(shot.GetPixel(x, y));
        return n;
    }
    // The level's water surface (#3AA7F0).
    static bool Water(Color c) {
        return std::abs(c.r - 0x3A / 255.0f) < 0.05f && std::abs(c.g - 0xA7 / 255.0f) < 0.05f && std::abs(c.b - 0xF0 / 255.0f) < 0.05f;
    }
    static bool Magenta(Color c) { return c.r > 0.9f && c.g < 0.1f && c.b > 0.9f; }
    void ExpectMenu(const Platform::Bitmap& shot) {
        auto is = [&](int x, int y, auto test, const char* what) {
            const Color c = shot.GetPixel(x, y);
            EXPECT_TRUE(test(c)) << what << " at (" << x << ", " << y << "): " << c.r << " " << c.g << " " << c.b;
        };
        is(40, 44, [](Color c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.4f; }, "the coin");
        is(20, 300, [](Color c) { return c.b > 0.7f && c.b > c.r + 0.3f; }, "the sea");
        is(180, 600, [](Color c) { return c.g > 0.5f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; }, "the start button");
        EXPECT_EQ(Count(shot, Magenta), 0) << "no placeholder picture";
    }

    VirtualDisplay display_;
    std::optional<WholeGame> game_;
};

TEST_F(WindowGame, ThePlayerClicksFromTheBarThroughLevelOneAndBackToTheMenu) {
    WholeGame& g = *game_;
    ASSERT_EQ(g.Scene(), "Startup");
    g.Seconds(0.75);
    auto bar = Capture("whole_game_1_bar");
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->Width(), 540);
    ASSERT_EQ(bar->Height(), 960);
    // The bar half full: water on the left, the empty track on the right.
    {
        auto* launcher = g.Engine().FindFirstObjectOfType<Ombrevale::Startup::Launcher>();
        ASSERT_NE(launcher, nullptr);
        Platform::SceneObject* fill = launcher->loading.Get();
        ASSERT_NE(fill, nullptr);
        const Platform::Vector2 centre = ScreensTest::ScreensFixture::ScreenOf(*fill);
        const Color left = At(*bar, {centre.x - 150, centre.y - 4});
        const Color right = At(*bar, {centre.x + 150, centre.y - 4});
        EXPECT_GT(left.g, 0.6f) << "the water fill: " << left.r << " " << left.g << " " << left.b;
        EXPECT_LT(right.g, 0.5f) << "the empty track: " << right.r << " " << right.g << " " << right.b;
    }

    // The game's name in white on the logo (a band across it, 270 to 320 from the top).
    int white = 0;
    for (int y = 270; y < 320; ++y)
        for (int x = 120; x < 420; ++x) {
            const Color c = bar->GetPixel(x, y);
            white += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
        }
    EXPECT_GT(white, 800) << "the title on the logo";
    EXPECT_EQ(Count(*bar, Magenta), 0);

    ASSERT_TRUE(g.Until([&] { return g.Scene() == "GameMenu"; }, 3.0, "the menu"));
    g.Seconds(0.5);
    if (g.Shown(g.Factory().popupSelectLanguageHandler)) {
        Click(*ScreensTest::ScreensFixture::Child(g.Factory().popupSelectLanguageHandler->ThisSceneObject(), "Panel/Ok"));
        g.Seconds(0.5);
    }
    ASSERT_FALSE(g.Shown(g.Factory().popupSelectLanguageHandler));
    auto menu = Capture("whole_game_2_menu");
    ASSERT_TRUE(menu);
    ExpectMenu(*menu);

    Click(*ScreensTest::ScreensFixture::Child(Quellbrook::Controller::MenuController::Instance().GetSceneObject(), "StartPulse/Start"));
    ASSERT_TRUE(g.Until([&] { return g.Playing(); }, 3.0, "level 1"));
    g.Seconds(0.5);
    auto level = Capture("whole_game_3_level");
    ASSERT_TRUE(level);
    EXPECT_GT(Count(*level, Water), 50) << "the water in its tank";
    EXPECT_EQ(Count(*level, Magenta), 0);

    Click(Screen({-1.2f, 0.0f}));  // the pin under the water
    ASSERT_TRUE(g.Until([&] { return g.Manager().State() == Quellbrook::EGameState::Win; }, 20.0, "level 1 won"));
    ASSERT_TRUE(g.Until([&] { return g.Shown(g.Factory().popupWinHandler); }, 3.0, "the win popup"));
    g.Seconds(1.5);
    auto win = Capture("whole_game_4_win");
    ASSERT_TRUE(win);
    // The level behind the popup is dimmed: its bottom corner is darker than in play.
    const Color behind = win->GetPixel(10, 950), inPlay = level->GetPixel(10, 950);
    EXPECT_LT(behind.r + behind.g + behind.b, 0.75f * (inPlay.r + inPlay.g + inPlay.b)) << "the dimmed backdrop";
    Platform::SceneObject* next = ScreensTest::ScreensFixture::Child(g.Factory().popupWinHandler->ThisSceneObject(), "Panel/Next");
    ASSERT_NE(next, nullptr);
    const Platform::Vector2 nextAt = ScreensTest::ScreensFixture::ScreenOf(*next);
    const Color nextFace = At(*win, {nextAt.x - 70, nextAt.y});  // left of its label
    EXPECT_TRUE(nextFace.g > 0.5f && nextFace.g > nextFace.r + 0.2f && nextFace.g > nextFace.b + 0.2f) << "the green next button: " << nextFace.r << " " << nextFace.g << " " << nextFace.b;

    Click(*next);
    ASSERT_TRUE(g.Until([&] { return g.Playing() && g.Manager().Root()->LevelIndex() == 1; }, 5.0, "level 2"));
    g.Seconds(1.0);
    Click(g.Manager().btnHome->GetSceneObject());
    ASSERT_TRUE(g.Until([&] { return g.Scene() == "GameMenu"; }, 3.0, "the menu again"));
    g.Seconds(0.5);
    auto again = Capture("whole_game_5_menu");
    ASSERT_TRUE(again);
    ExpectMenu(*again);
    EXPECT_EQ(g.SavedInt(Quellbrook::Data::DataKey::CURRENT_LEVEL), 2);
}

}  // namespace
}  // namespace WholeGameTest
