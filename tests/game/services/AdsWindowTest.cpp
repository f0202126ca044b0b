// The video overlay in a real window on a virtual X display (Xvfb): a frame captured in the
// middle of the countdown is checked at known pixels, and a click pushed through SDL's own
// event queue on the close button ends the video early, with only the "watch failed" event.
// Skips with a message when Xvfb cannot start here.
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game/flow/Config.h"
#include "game/services/MyAnalytic.h"
#include "game/services/RewardedVideo.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Window.h"
#include "platform/services/VideoOverlay.h"
#include "platform/ui/Label.h"
#include "tests/game/services/AdsFixture.h"
#include "tests/support/SdlMouse.h"
#include "tests/support/VirtualDisplay.h"

namespace AdsTesting {
namespace {

namespace fs = std::filesystem;

class AdsWindow : public AdsFixture {
protected:
    void SetUp() override {
        if (std::string why = display_.Start(440); !why.empty()) GTEST_SKIP() << why << ": no real-window test";
        // The overlay's own pictures, from the repository.
        fs::path repo = QUELLBROOK_ASSETS_DIR;
        for (const char* f : {"resources/Services/AdClose.svg", "resources/Services/AdVideo.svg"}) {
            fs::create_directories((assets.Path() / f).parent_path());
            fs::copy_file(repo / f, assets.Path() / f, fs::copy_options::overwrite_existing);
        }
        Server("{}");
        Platform::RenderOptions o;
        o.target = Platform::RenderTarget::Window;
        o.software = true;
        Start(o);
        render_ = engine->FindModule<Platform::RenderModule>();
    }
    void TearDown() override {
        Stop();
        display_.Stop();
    }
    static Platform::Color At(const Platform::Bitmap& b, int x, int yUp) { return b.GetPixel(x, b.Height() - 1 - yUp); }
    static void ExpectNear(Platform::Color c, int r, int g, int b) {
        EXPECT_NEAR(c.r * 255.0f, r, 2.5f);
        EXPECT_NEAR(c.g * 255.0f, g, 2.5f);
        EXPECT_NEAR(c.b * 255.0f, b, 2.5f);
    }
    void Push(Uint32 type, int x, int yDown) {
        ASSERT_TRUE(PushLeftButton(render_->GetWindow()->Handle(), type, x, yDown)) << SDL_GetError();
    }

    VirtualDisplay display_;
    Platform::RenderModule* render_ = nullptr;
};

TEST_F(AdsWindow, OverlayMidCountdownAndARealClickOnCloseEndsItEarly) {
    ASSERT_NE(render_->GetWindow(), nullptr);
    Quellbrook::Common::Config::SetIsAdmob(true);
    admob->Init();
    ASSERT_TRUE(driver->StepUntil([&] { return admob->IsLoadedReward(); }, 600));
    int grants = 0;
    ASSERT_TRUE(Quellbrook::Controller::RewardedVideo::Request([&] { ++grants; }));
    auto& overlay = Platform::VideoOverlay::Require();
    driver->StepUntil([&] { return overlay.Elapsed() >= 2.5f; }, 400);

    fs::path file = fs::temp_directory_path() / ("quellbrook-ads-window-" + std::to_string(getpid()) + ".png");
    render_->RequestCapture(file);
    driver->Step();
    ASSERT_EQ(render_->CaptureError(), "");
    std::string error;
    auto png = Platform::Bitmap::LoadFile(file, error);
    fs::remove(file);
    ASSERT_TRUE(png) << error;
    EXPECT_EQ(overlay.CountdownLabel()->Text(), "3");
    ExpectNear(At(*png, 40, 100), 15, 20, 36);    // the backdrop
    ExpectNear(At(*png, 120, 350), 255, 194, 51);  // the bar, filled halfway
    ExpectNear(At(*png, 420, 350), 61, 69, 92);    // the rest of the bar
    int white = 0;                                  // the "3"
    for (int y = 440; y < 580; y += 2)
        for (int x = 200; x < 340; x += 2) white += At(*png, x, y) == Platform::Color::White();
    EXPECT_GT(white, 40);

    // The close button sits at (480, 900) from the bottom: 60 from the top.
    analytics.Clear();
    Push(SDL_MOUSEBUTTONDOWN, 480, 60);
    driver->Step();
    Push(SDL_MOUSEBUTTONUP, 480, 60);
    driver->Step(3);
    EXPECT_FALSE(overlay.IsShowing());
    EXPECT_EQ(analytics.Names(), std::vector<std::string>{Quellbrook::Controller::MyAnalytic::PLAYER_WATCH_VIDEO_FAIL});
    Seconds(1.0);
    EXPECT_EQ(grants, 0);
}

}  // namespace
}  // namespace AdsTesting
