// Level 1 in a real window on a virtual X display (Xvfb), played with SDL mouse events
// pushed through SDL's own queue: a click on the pin the hand points at wins, and so does a
// drag across it; the last frame shows the pool as one surface, with no placeholder picture
// and no hand. Skips with a message when Xvfb cannot start here.
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/VirtualDisplay.h"

#include "game/flow/Data.h"
#include "game/flow/DataHander.h"
#include "game/flow/Gamemanager.h"
#include "game/level/Enemy.h"
#include "game/level/Hander.h"
#include "game/level/Player.h"
#include "kits/common/Random.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"


namespace LevelTests {
namespace {

namespace fs = std::filesystem;
using Quellbrook::EGameState;
using Quellbrook::Controller::Gamemanager;

class LevelWindow : public ::testing::Test {
public:
    virtual int Level() const { return 1; }
    void SetUp() override {
        if (std::string why = display_.Start(440); !why.empty()) GTEST_SKIP() << why << ": no real-window test";
        Platform::Prefs::Use(std::make_shared<Platform::MemoryStore>());
        Quellbrook::Data::Data::Reset();
        Quellbrook::Data::DataHander::Reset();
        Quellbrook::Data::Data::levelList = std::vector<int>{Level()};
        Quellbrook::Data::Data::currentLevelIndex = 0;
        Velmo::Common::Rand::ThreadSafe().Reinitialise(7);

        engine_ = std::make_unique<Platform::Engine>();
        engine_->SetTargetFrameRate(60);
        Platform::RenderOptions o;
        o.target = Platform::RenderTarget::Window;
        o.software = true;
        render_ = &engine_->AddModule<Platform::RenderModule>(o);
        engine_->AddModule<Platform::InputModule>();
        driver_.emplace(*engine_);
        engine_->LoadSceneNow("GamePlay");
        ASSERT_TRUE(driver_->StepUntil([] {
            auto* gm = Gamemanager::FindInstance();
            return gm != nullptr && gm->State() == EGameState::Play;
        }, 30));
        driver_->Step(10);
    }

    // The frame as drawn, and a reader of its pixel under a world point.
    std::shared_ptr<Platform::Bitmap> Capture() {
        fs::path file = fs::temp_directory_path() / ("quellbrook-level-" + std::to_string(getpid()) + ".png");
        render_->RequestCapture(file);
        driver_->Step();
        EXPECT_EQ(render_->CaptureError(), "");
        std::string error;
        auto png = Platform::Bitmap::LoadFile(file, error);
        fs::remove(file);
        EXPECT_TRUE(png) << error;
        return png;
    }
    static Platform::Color PixelAt(const Platform::Bitmap& png, Platform::Vector2 world) {
        Platform::Vector3 s = Platform::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        return png.GetPixel(static_cast<int>(s.x), png.Height() - 1 - static_cast<int>(s.y));
    }

    void TearDown() override {
        driver_.reset();
        engine_.reset();
        Platform::Prefs::Use(nullptr);
        display_.Stop();
    }

    // SDL counts y from the top of the window.
    void Push(Uint32 type, Platform::Vector2 world) {
        Platform::Vector3 s = Platform::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0.0f});
        SDL_Event e{};
        e.type = type;
        const int x = static_cast<int>(s.x), y = static_cast<int>(render_->ScreenSize().y - s.y);
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = SDL_GetWindowID(render_->GetWindow()->Handle());
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = SDL_GetWindowID(render_->GetWindow()->Handle());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    // Near-white pixels (the hand's fill) inside the hand icon's screen rectangle.
    int HandPixels(const Platform::Bitmap& png) const {
        Platform::Vector3 lo = Platform::Camera::Main()->WorldToScreenPoint(handMin_);
        Platform::Vector3 hi = Platform::Camera::Main()->WorldToScreenPoint(handMax_);
        int n = 0;
        for (int sy = static_cast<int>(lo.y); sy <= static_cast<int>(hi.y); ++sy)
            for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) {
                const int y = png.Height() - 1 - sy;
                if (x < 0 || y < 0 || x >= png.Width() || y >= png.Height()) continue;
                Platform::Color c = png.GetPixel(x, y);
                n += c.r > 0.95f && c.g > 0.95f && c.b > 0.95f;
            }
        return n;
    }

    // The hand is drawn before the player acts: remember where, and how much of it shows.
    void SeeTheHand() {
        auto hands = engine_->FindObjectsOfType<Hander>(false);
        ASSERT_EQ(hands.size(), 1u);
        auto* icon = hands[0]->GetTransform().Find("icon")->GetSceneObject().GetComponent<Platform::SpriteRenderer>();
        ASSERT_NE(icon, nullptr);
        handMin_ = icon->GetBounds().Min();
        handMax_ = icon->GetBounds().Max();
        auto png = Capture();
        ASSERT_TRUE(png);
        handBefore_ = HandPixels(*png);
        EXPECT_GT(handBefore_, 50) << "the hand shows before the first touch";
    }

    // Plays on until the fish wins (20 s at most), then checks the last frame.
    void ExpectWinAndAFinishedPicture() {
        auto* gm = Gamemanager::FindInstance();
        ASSERT_TRUE(driver_->StepUntil([&] { return gm->State() == EGameState::Win; }, 1200)) << "no win in 20 s";
        // The pulled pin finishes its slide (and the hand leaves with it) before the picture.
        driver_->StepUntil([&] {
            return engine_->FindObjectsOfType<Hander>(false).empty();
        }, 300);
        auto png = Capture();
        ASSERT_TRUE(png);

        for (auto* hand : engine_->FindObjectsOfType<Hander>(true)) EXPECT_FALSE(hand->GetSceneObject().IsActiveInHierarchy());
        EXPECT_LT(HandPixels(*png), handBefore_ / 10) << "the hand is gone from the picture";
        const Platform::Color water = Platform::Color::FromBytes(0x3A, 0xA7, 0xF0);
        auto at = [&](Platform::Vector2 world) { return PixelAt(*png, world); };
        // No placeholder checkerboard anywhere: it is drawn in magenta.
        int magenta = 0;
        for (int y = 0; y < png->Height(); y += 3)
            for (int x = 0; x < png->Width(); x += 3) {
                Platform::Color c = png->GetPixel(x, y);
                magenta += c.r > 0.9f && c.g < 0.1f && c.b > 0.9f;
            }
        EXPECT_EQ(magenta, 0);
        // The pool in the fish's chamber is one surface: a line across it just above the
        // floor is water from wall to wall, the fish aside.
        int gaps = 0, waterSeen = 0;
        auto* fish = engine_->FindFirstObjectOfType<Quellbrook::Unit::Player>();
        const float fishX = fish->GetTransform().Position().x;
        for (float x = -1.9f; x <= -0.2f; x += 0.05f) {
            if (std::abs(x - fishX) < 0.6f) continue;
            Platform::Color c = at({x, -4.05f});
            if (std::abs(c.r - water.r) < 0.05f && std::abs(c.g - water.g) < 0.05f && std::abs(c.b - water.b) < 0.05f)
                ++waterSeen;
            else
                ++gaps;
        }
        EXPECT_GT(waterSeen, 5);
        EXPECT_EQ(gaps, 0);
    }

    Platform::Vector3 handMin_{}, handMax_{};
    int handBefore_ = 0;
    VirtualDisplay display_;
    std::unique_ptr<Platform::Engine> engine_;
    Platform::RenderModule* render_ = nullptr;
    std::optional<Platform::FixedStepDriver> driver_;
};

TEST_F(LevelWindow, AClickOnThePinTheHandShowsWins) {
    SeeTheHand();
    Push(SDL_MOUSEBUTTONDOWN, {-1.2f, 0.0f});
    driver_->Step();
    Push(SDL_MOUSEBUTTONUP, {-1.2f, 0.0f});
    driver_->Step();
    ExpectWinAndAFinishedPicture();
}

TEST_F(LevelWindow, ADragAcrossThePinWins) {
    SeeTheHand();
    Push(SDL_MOUSEBUTTONDOWN, {-1.2f, 0.6f});
    driver_->Step();
    for (float y = 0.45f; y >= -0.6f; y -= 0.15f) {
        Push(SDL_MOUSEMOTION, {-1.2f, y});
        driver_->Step();
    }
    Push(SDL_MOUSEBUTTONUP, {-1.2f, -0.6f});
    driver_->Step();
    ExpectWinAndAFinishedPicture();
}

// The first rope level: the water's rope is drawn in rope colours along its length; cut, its
// pieces fade and go, leaving the backdrop where it hung 4 s later.
class RopeLevelWindow : public LevelWindow {
public:
    int Level() const override { return 15; }
    static bool RopeColoured(Platform::Color c) { return c.r > 0.35f && c.r < 0.9f && c.g > 0.25f && c.g < c.r && c.b < c.g - 0.1f; }
};

TEST_F(RopeLevelWindow, TheRopeIsDrawnAlongItselfAndLeavesTheBackdropOnceCut) {
    // Clear of the hint drawn across the rope at x -0.8.
    const std::vector<float> along = {-1.25f, -1.1f, -0.5f, -0.4f};
    auto png = Capture();
    ASSERT_TRUE(png);
    for (float x : along) {
        bool seen = false;
        for (float y = 0.2f; y <= 0.4f && !seen; y += 0.02f) seen = RopeColoured(PixelAt(*png, {x, y}));
        EXPECT_TRUE(seen) << "no rope at x " << x;
    }
    ASSERT_EQ(engine_->FindObjectsOfType<Hander>(false).size(), 1u) << "the hand waits on the water's rope";
    Push(SDL_MOUSEBUTTONDOWN, {-0.8f, -0.2f});
    driver_->Step();
    for (float y = -0.1f; y <= 0.81f; y += 0.05f) {
        Push(SDL_MOUSEMOTION, {-0.8f, y});
        driver_->Step();
    }
    Push(SDL_MOUSEBUTTONUP, {-0.8f, 0.8f});
    driver_->Step();
    EXPECT_EQ(engine_->FindObjectsOfType<Hander>(false).size(), 0u) << "the cut rope is complete: the hand hides";
    driver_->Step(4 * 60 + 10);
    auto after = Capture();
    ASSERT_TRUE(after);
    // Where the rope hung, the same backdrop as in the emptied tank above it.
    const Platform::Color backdrop = PixelAt(*after, {-0.8f, 2.6f});
    for (float x : along)
        for (float y = 0.2f; y <= 0.4f; y += 0.05f) {
            const Platform::Color c = PixelAt(*after, {x, y});
            EXPECT_NEAR(c.r, backdrop.r, 0.03f) << x << ", " << y;
            EXPECT_NEAR(c.g, backdrop.g, 0.03f) << x << ", " << y;
            EXPECT_NEAR(c.b, backdrop.b, 0.03f) << x << ", " << y;
        }
}

// The first enemy level: the crab is drawn on its floor; lava burns it, and 1.25 s after it
// burns its place shows the backdrop.
class EnemyLevelWindow : public LevelWindow {
public:
    int Level() const override { return 23; }
    static bool CrabColoured(Platform::Color c) { return c.r > 0.8f && c.g > 0.25f && c.g < 0.45f && c.b > 0.15f && c.b < 0.35f; }
};

TEST_F(EnemyLevelWindow, TheCrabIsDrawnAndLeavesTheBackdropOnceItBurns) {
    auto png = Capture();
    ASSERT_TRUE(png);
    int crab = 0;
    for (float x = 0.4f; x <= 1.0f; x += 0.04f)
        for (float y = -4.1f; y <= -3.7f; y += 0.04f) crab += CrabColoured(PixelAt(*png, {x, y})) ? 1 : 0;
    EXPECT_GT(crab, 20) << "the crab is drawn";

    Push(SDL_MOUSEBUTTONDOWN, {1.0f, -1.0f});
    driver_->Step();
    Push(SDL_MOUSEBUTTONUP, {1.0f, -1.0f});
    driver_->Step();
    auto* enemy = engine_->FindFirstObjectOfType<Quellbrook::Unit::Enemy>();
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(driver_->StepUntil([&] { return enemy->UnitState() == Quellbrook::EUnitState::Die; }, 300)) << "the crab never burned";
    driver_->Step(static_cast<int>(1.25f * 60.0f) + 2);
    EXPECT_EQ(engine_->FindFirstObjectOfType<Quellbrook::Unit::Enemy>(), nullptr);
    auto after = Capture();
    ASSERT_TRUE(after);
    // Where the crab was drawn: the backdrop (as it shows one tile of its pattern to the
    // left, above or diagonally, where nothing stands in front of it) or the spilt lava, and
    // no crab.
    const float tile = 2.56f;  // the backdrop's fill texture repeats every 256 pixels at 100 a unit
    const Platform::Color lava = Platform::Color::FromBytes(0xFF, 0x5A, 0x1F);
    // The pattern's thin lines fall on the pixels a little differently a tile away.
    auto near = [](Platform::Color a, Platform::Color b, float by = 0.1f) {
        return std::abs(a.r - b.r) < by && std::abs(a.g - b.g) < by && std::abs(a.b - b.b) < by;
    };
    int backdropSeen = 0;
    for (float x = 0.4f; x <= 1.0f; x += 0.04f)
        for (float y = -4.1f; y <= -3.7f; y += 0.04f) {
            if (!CrabColoured(PixelAt(*png, {x, y}))) continue;
            const Platform::Color c = PixelAt(*after, {x, y});
            EXPECT_FALSE(CrabColoured(c)) << x << ", " << y;
            bool backdrop = false;
            for (Platform::Vector2 shift : {Platform::Vector2{-tile, 0}, {0, tile}, {-tile, tile}, {tile, tile}})
                backdrop = backdrop || near(c, PixelAt(*png, {x + shift.x, y + shift.y}), 0.25f);
            backdropSeen += backdrop ? 1 : 0;
            EXPECT_TRUE(backdrop || near(c, lava)) << x << ", " << y;
        }
    EXPECT_GT(backdropSeen, 0);
}

}  // namespace
}  // namespace LevelTests
