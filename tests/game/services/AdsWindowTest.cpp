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

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define QUELLBROOK_LSAN 1
#endif

extern char** environ;

namespace AdsTesting {
namespace {

namespace fs = std::filesystem;

class AdsWindow : public AdsFixture {
protected:
    void SetUp() override {
        int display = 440 + static_cast<int>(getpid() % 400);
        while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) || fs::exists("/tmp/.X" + std::to_string(display) + "-lock"))
            ++display;
        std::string name = ":" + std::to_string(display);
        const char* argv[] = {"Xvfb", name.c_str(), "-screen", "0", "800x1100x24", "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        int rc = posix_spawnp(&xvfb_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            xvfb_ = -1;
            GTEST_SKIP() << "Xvfb is not installed here (Debian's xvfb package): no real-window test";
        }
        fs::path socket = "/tmp/.X11-unix/X" + std::to_string(display);
        for (int i = 0; i < 200 && !fs::exists(socket); ++i) {
            int status = 0;
            if (waitpid(xvfb_, &status, WNOHANG) == xvfb_) {
                xvfb_ = -1;
                GTEST_SKIP() << "Xvfb could not start on " << name;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        if (!fs::exists(socket)) GTEST_SKIP() << "Xvfb did not come up on " << name;
        setenv("DISPLAY", name.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
#ifdef QUELLBROOK_LSAN
        // The X client libraries SDL loads keep a few bytes they never free; see the platform's window test.
        __lsan_disable();
        lsanDisabled_ = true;
#endif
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
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            int status = 0;
            waitpid(xvfb_, &status, 0);
        }
        unsetenv("SDL_VIDEODRIVER");
#ifdef QUELLBROOK_LSAN
        if (lsanDisabled_) __lsan_enable();
#endif
    }
    static Platform::Color At(const Platform::Bitmap& b, int x, int yUp) { return b.GetPixel(x, b.Height() - 1 - yUp); }
    static void ExpectNear(Platform::Color c, int r, int g, int b) {
        EXPECT_NEAR(c.r * 255.0f, r, 2.5f);
        EXPECT_NEAR(c.g * 255.0f, g, 2.5f);
        EXPECT_NEAR(c.b * 255.0f, b, 2.5f);
    }
    void Push(Uint32 type, int x, int yDown) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(render_->GetWindow()->Handle());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = yDown;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    pid_t xvfb_ = -1;
    bool lsanDisabled_ = false;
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
