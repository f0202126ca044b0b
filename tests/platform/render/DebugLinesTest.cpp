// Debug lines: kept for their duration in game time, drawn only while the switch is on.
#include <gtest/gtest.h>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/DebugLines.h"
#include "platform/render/RenderModule.h"

namespace Platform::Testing {
namespace {

// Runs an engine with a 64 by 64 off-screen target and steps of 0.1 seconds, so durations can be
// counted in steps.
class DebugLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        RenderOptions o;
        o.target = RenderTarget::OffScreen;
        o.width = 64;
        o.height = 64;
        render_ = &engine_->AddModule<RenderModule>(o);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        driver_ = std::make_unique<FixedStepDriver>(*engine_, 0.1);
    }
    void TearDown() override {
        // The driver holds a reference to the engine and so goes first.
        driver_.reset();
        engine_.reset();
    }
    // The reddest colour around the centre of the next frame (the lines cross there).
    Color CentreAfterStep() {
        // The capture has to be asked for before the step that draws the frame.
        render_->RequestCapture();
        driver_->Step();
        auto b = render_->LastCapture();
        // With an even size the exact centre falls between pixels, so the line may land on a
        // neighbour. On a plain background no pixel is redder than the first, and the centre one
        // is returned.
        Color best = b->GetPixel(b->Width() / 2, b->Height() / 2);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                Color c = b->GetPixel(b->Width() / 2 + dx, b->Height() / 2 + dy);
                if (c.r - c.g > best.r - best.g) best = c;
            }
        return best;
    }
    std::unique_ptr<Engine> engine_;
    RenderModule* render_ = nullptr;
    std::unique_ptr<FixedStepDriver> driver_;
};

TEST_F(DebugLinesTest, DrawnWhileTheSwitchIsOnAndKeptForTheirDuration) {
    Color background = CentreAfterStep();
    DebugLines::DrawLine({-5, 0, 0}, {5, 0, 0}, Color::Red(), 0.25f);
    // A ray takes a start and an offset, so it ends at (0, -5, 0) + (0, 10, 0) = (0, 5, 0).
    // Without a duration it lasts one frame.
    DebugLines::DrawRay({0, -5, 0}, {0, 10, 0}, Color::Red());
    ASSERT_NE(DebugLines::Current(), nullptr);
    EXPECT_EQ(DebugLines::Current()->Lines()[1].end, Vector3(0, 5, 0));
    EXPECT_EQ(CentreAfterStep(), background);  // switch off: nothing drawn
    ASSERT_EQ(DebugLines::Current()->Lines().size(), 1u);  // the one-frame ray is gone

    engine_->GetGuiHandlers().SetDebugDrawing(true);
    // The second step since drawing: 0.2 seconds have passed, less than the line's 0.25. Its time
    // also ran while the switch was off.
    Color c = CentreAfterStep();
    EXPECT_GT(c.r, 0.5f);
    EXPECT_LT(c.g, 0.5f);
    // Two more steps make 0.4 seconds, past the duration, so the list is empty.
    driver_->Step(2);
    EXPECT_TRUE(DebugLines::Current()->Lines().empty());
    EXPECT_EQ(CentreAfterStep(), background);
}

// Uses no fixture, so no engine exists: drawing must be harmless and there is no current list.
TEST(DebugLinesWithoutEngine, DoNothing) {
    DebugLines::DrawLine({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(DebugLines::Current(), nullptr);
}

}  // namespace
}  // namespace Platform::Testing
