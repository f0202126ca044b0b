// The settings popup and the menu in a real window on a virtual display: their pictures
// checked at known pixels, and clicks pushed through SDL's own event queue: on the music row,
// which flips the row's picture and pauses the music, and on the menu's settings button.
#include <SDL.h>

#include "game/screens/PopupSetting.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Window.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/support/SdlMouse.h"
#include "tests/support/VirtualDisplay.h"

using namespace ScreensTest;
using Platform::Color;

namespace {

class WindowFlow : public ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        if (std::string why = display_.Start(450); !why.empty()) GTEST_SKIP() << why << ": no real-window test";
        Platform::RenderOptions render;
        render.target = Platform::RenderTarget::Window;
        render.software = true;  // the same pixels on every machine
        Start({}, render);
    }
    void TearDown() override {
        Stop();
        ScreensFixture::TearDown();
    }
    std::shared_ptr<Platform::Bitmap> Capture() {
        render_->RequestCapture();
        driver_->Step();
        EXPECT_EQ(render_->CaptureError(), "");
        return render_->LastCapture();
    }
    void Click(int x, int yDown) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            ASSERT_TRUE(PushLeftButton(render_->GetWindow()->Handle(), type, x, yDown)) << SDL_GetError();
            driver_->Step();
        }
        Settle();
    }
    static bool Bluish(Color c) { return c.b > 0.6f && c.b > c.r + 0.25f; }
    static bool Greyish(Color c) { return c.r > 0.45f && c.r < 0.75f && std::abs(c.r - c.b) < 0.15f; }

    VirtualDisplay display_;
};

}  // namespace

// Screen pixels, from the top left of the 540x960 window: the canvas (1080x1920, y up) is
// drawn at half size about the centre (270, 480).
TEST_F(WindowFlow, TheSettingsPopupIsDrawnAndItsMusicRowTakesARealClick) {
    Factory().ShowPopupSetting({});
    Settle();
    auto shot = Capture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 540);
    ASSERT_EQ(shot->Height(), 960);

    const Color backdrop = shot->GetPixel(20, 20);
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 0.4f) << "the dimmed backdrop";
    const Color face = shot->GetPixel(72, 480);
    EXPECT_GT(face.b, 0.85f) << "the panel's light face";
    EXPECT_GT(face.r, 0.6f);
    EXPECT_TRUE(Bluish(shot->GetPixel(100, 245))) << "the title band";
    const Color close = shot->GetPixel(456, 215);
    EXPECT_GT(close.r, 0.8f) << "the red close button";
    EXPECT_LT(close.g, 0.55f);
    // The music row's picture: the "on" icon's blue disc left of the note.
    EXPECT_TRUE(Bluish(shot->GetPixel(129, 415)));

    ASSERT_TRUE(Quellbrook::Data::DataHander::muzicStatus);
    auto& music = *Quellbrook::Controller::AudioManager::Instance().audioSoureMusice;
    ASSERT_TRUE(music.IsPlaying());
    Click(270, 415);  // the middle of the music row
    EXPECT_FALSE(Quellbrook::Data::DataHander::muzicStatus);
    EXPECT_FALSE(music.IsPlaying());
    shot = Capture();
    EXPECT_TRUE(Greyish(shot->GetPixel(129, 415))) << "the row shows its off picture";
}

// The menu scene in the window: the coin, the sea, the start button, the settings button and
// the daily badge where the layout puts them, and a real click on settings opens them.
TEST_F(WindowFlow, TheMenuIsDrawnAndItsSettingsButtonTakesARealClick) {
    Quellbrook::Data::Data::currentLevel = 3;
    Quellbrook::Data::DataHander::isNewGame = false;
    ASSERT_TRUE(engine_->LoadSceneNow("GameMenu"));
    Settle();
    auto shot = Capture();
    ASSERT_TRUE(shot);
    auto is = [&](int x, int y, auto test, const char* what) {
        const Color c = shot->GetPixel(x, y);
        EXPECT_TRUE(test(c)) << what << " at (" << x << ", " << y << "): " << c.r << " " << c.g << " " << c.b;
    };
    is(40, 44, [](Color c) { return c.r > 0.85f && c.g > 0.6f && c.b < 0.4f; }, "the coin");
    is(20, 300, [](Color c) { return c.b > 0.7f && c.b > c.r + 0.3f; }, "the sea");
    is(180, 600, [](Color c) { return c.g > 0.5f && c.g > c.r + 0.2f && c.g > c.b + 0.2f; }, "the start button");
    is(470, 150, [](Color c) { return Greyish(c); }, "the settings button");
    is(90, 834, [](Color c) { return c.r > 0.8f && c.g < 0.4f; }, "the daily badge");

    ASSERT_EQ(Factory().popupSettingHandler.Get(), nullptr);
    Click(485, 130);
    ASSERT_NE(Factory().popupSettingHandler.Get(), nullptr);
    EXPECT_TRUE(Factory().popupSettingHandler->ThisSceneObject().IsActiveSelf());
}
