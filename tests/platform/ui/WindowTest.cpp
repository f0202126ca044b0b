// A real window on a virtual X display (Xvfb): the frame drawn with a sprite, a label and a
// button, written to PNG and read back; and a click pushed through SDL's own event queue.
// Skips with a message when Xvfb cannot start here.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/VirtualDisplay.h"

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/input/InputModule.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"


namespace Platform::Testing {
namespace {

namespace fs = std::filesystem;

// Runs the engine with a real SDL window on a virtual display, then checks the drawn pixels and
// the path of a mouse click. SetUp starts the display, builds the engine and lays out one scene
// that both tests share: a red sprite, a green button and a white label on black. One test
// captures a frame to a PNG and samples it at points worked out from that layout; the other pushes
// SDL events and counts clicks in clicks_. The display has to be up before the engine opens its
// window, and has to stay up until the engine is gone.
class WindowTest : public ::testing::Test {
public:
    void SetUp() override {
        // Start() also sets DISPLAY and SDL_VIDEODRIVER, which SDL reads when its video starts, so
        // it comes before the render module. After a skip the test body does not run but TearDown
        // does, with driver and engine still empty.
        if (std::string why = display_.Start(40); !why.empty()) GTEST_SKIP() << why << ": no real-window test";

        engine_ = std::make_unique<Engine>();
        RenderOptions o;
        o.target = RenderTarget::Window;
        o.software = true;  // the same pixels on every machine
        render_ = &engine_->AddModule<RenderModule>(o);
        engine_->AddModule<InputModule>();
        engine_->AddModule<EventSystem>();
        driver_.emplace(*engine_);
        BuildScene();
    }

    // The driver was built on the engine and goes first; the engine closes its window while the
    // display still runs. Resetting the engine here also means it goes before sprite_, which as a
    // later member would otherwise be destroyed first.
    void TearDown() override {
        driver_.reset();
        engine_.reset();
        display_.Stop();
    }

    void BuildScene() {
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        // Black is what the tests expect wherever nothing is drawn, so the scene's own colours
        // must differ from it.
        cam->AddComponent<Camera>()->backgroundColor = Color::Black();

        // A red sprite one unit wide, two units above the centre: 96 pixels a unit.
        sprite_ = Sprite::Create("red", Bitmap::Create(100, 100, Color::Red()));
        SceneObject* s = SceneObject::Create("Sprite");
        s->GetTransform().SetPosition({0, 2, 0});
        // The renderer is handed a plain pointer; sprite_ keeps the sprite alive after this
        // function returns.
        s->AddComponent<SpriteRenderer>()->sprite.Reset(sprite_.get());

        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();

        SceneObject* button = SceneObject::Create("Button", &canvas->GetTransform());
        auto* br = button->AddComponent<RectTransform>();
        br->sizeDelta = {400, 200};
        br->anchoredPosition = {0, -400};  // screen (270, 280), 200x100 pixels
        button->AddComponent<Image>()->color = Color::Green();
        button_ = button->AddComponent<Button>();
        button_->OnClick().Add([this] { ++clicks_; });

        SceneObject* label = SceneObject::Create("Title", &canvas->GetTransform());
        auto* lr = label->AddComponent<RectTransform>();
        // On screen the box is 500 by 150 pixels around (270, 830): x 20 to 520, y 755 to 905.
        lr->sizeDelta = {1000, 300};
        lr->anchoredPosition = {0, 700};  // screen y 830
        auto* l = label->AddComponent<Label>();
        l->text = "<b>QUELL</b>";
        l->fontSize = 160;
        l->color = Color::White();
    }

    // Bitmap rows count from the top while the tests count y from the bottom: in a picture 960
    // high, y 280 is row 679.
    static Color At(const Bitmap& b, int x, int yUp) { return b.GetPixel(x, b.Height() - 1 - yUp); }

    VirtualDisplay display_;
    std::unique_ptr<Engine> engine_;
    RenderModule* render_ = nullptr;
    std::optional<FixedStepDriver> driver_;
    std::shared_ptr<Sprite> sprite_;
    Button* button_ = nullptr;
    int clicks_ = 0;
};

TEST_F(WindowTest, FrameWithSpriteLabelAndButtonGoesToPng) {
    ASSERT_NE(render_->GetWindow(), nullptr);
    EXPECT_EQ(render_->ScreenSize(), Vector2(540, 960));
    // The process id keeps test programs running at the same time from writing to the same file.
    fs::path file = fs::temp_directory_path() / ("quellbrook-window-" + std::to_string(getpid()) + ".png");
    driver_->Step(2);
    render_->RequestCapture(file);
    // The request alone writes nothing; this step draws the frame that is captured.
    driver_->Step();
    ASSERT_EQ(render_->CaptureError(), "");
    std::string error;
    auto png = Bitmap::LoadFile(file, error);
    // Removed before the load is asserted, so a picture that cannot be read leaves no file behind.
    fs::remove(file);
    ASSERT_TRUE(png) << error;
    ASSERT_EQ(png->Width(), 540);
    ASSERT_EQ(png->Height(), 960);

    EXPECT_EQ(At(*png, 270, 480 + 192), Color::Red());     // the sprite
    // The sprite reaches 48 pixels from its centre, so 60 to the right is background.
    EXPECT_EQ(At(*png, 270 + 60, 480 + 192), Color::Black());
    EXPECT_EQ(At(*png, 270, 280), Color::Green());         // the button
    // The button reaches 100 pixels to each side, so 110 is just past it.
    EXPECT_EQ(At(*png, 270 + 110, 280), Color::Black());
    // The label: some white strokes inside its box, none above it.
    int white = 0;
    // Every second pixel is sampled, 50 rows of 250. The threshold of 100 asks for visible strokes
    // without depending on exact glyph shapes.
    for (int y = 780; y < 880; y += 2)
        for (int x = 20; x < 520; x += 2) white += At(*png, x, y) == Color::White();
    EXPECT_GT(white, 100);
    int stray = 0;
    // Row 940 lies above the label's top edge at 905, so anything but black there was drawn
    // outside the box.
    for (int x = 0; x < 540; x += 2) stray += At(*png, x, 940) != Color::Black();
    EXPECT_EQ(stray, 0);
}

TEST_F(WindowTest, ClickThroughTheSdlEventQueuePressesTheButton) {
    driver_->Step(2);
    // The assertion inside ends just this lambda when it fails, not the whole test; the
    // expectations after each push then fail as well.
    auto push = [&](Uint32 type, int x, int yDown) {
        SDL_Event e{};
        e.type = type;
        // The event names the window it belongs to, as a real one would.
        e.button.windowID = SDL_GetWindowID(render_->GetWindow()->Handle());
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = yDown;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    };
    // The button's centre: 280 pixels from the bottom is 680 from the top.
    push(SDL_MOUSEBUTTONDOWN, 270, 680);
    // Press and release get a frame each, so that wentDown can be seen between them.
    driver_->Step();
    EXPECT_TRUE(InputModule::Require().Pointer().wentDown);
    push(SDL_MOUSEBUTTONUP, 270, 680);
    driver_->Step();
    EXPECT_EQ(clicks_, 1);

    // A press on the sprite above misses the button.
    push(SDL_MOUSEBUTTONDOWN, 270, 480 - 192);
    driver_->Step();
    push(SDL_MOUSEBUTTONUP, 270, 480 - 192);
    driver_->Step();
    // 288 from the top is 672 from the bottom, well above the button's top edge at 330, so the
    // count stays at 1.
    EXPECT_EQ(clicks_, 1);
}

}  // namespace
}  // namespace Platform::Testing
