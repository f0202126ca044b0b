// The primary pointer's frame flags and the finger events, fed by the scripted source.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Drivers.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"

namespace Platform::Testing {
namespace {

TEST(InputTest, PointerFlagsLastOneFrameAndFingerEventsFire) {
    Engine engine;
    auto& input = engine.AddModule<InputModule>();
    FixedStepDriver driver(engine);
    std::vector<Vector2> downs, ups;
    input.OnFingerDown().Add([&](Vector2 p) { downs.push_back(p); });
    input.OnFingerUp().Add([&](Vector2 p) { ups.push_back(p); });
    // Queues one event per frame: the press, two drag points and the release fill four frames, and
    // the fifth frame below runs with nothing queued.
    input.Script().UseTouch(true).Press({10, 20}).DragAlong({{15, 20}, {30, 25}}).Release();

    // The release frame still counts one touch, although the button is no longer held. The count
    // drops to 0 a frame later, while the position stays where the finger left.
    struct Expect {
        bool down, held, up;
        Vector2 position;
        int touches;
    } frames[] = {
        {true, true, false, {10, 20}, 1},
        {false, true, false, {15, 20}, 1},
        {false, true, false, {30, 25}, 1},
        {false, false, true, {30, 25}, 1},
        {false, false, false, {30, 25}, 0},
    };
    for (const Expect& f : frames) {
        driver.Step();
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
        EXPECT_EQ(Input::GetMouseButton(0), f.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
        EXPECT_EQ(Input::MousePosition(), Vector3(f.position.x, f.position.y, 0));
        EXPECT_EQ(Input::TouchCount(), f.touches);
        EXPECT_FALSE(Input::GetMouseButton(1));  // only one pointer
    }
    EXPECT_EQ(downs, std::vector<Vector2>{Vector2(10, 20)});
    // Release is given no position, so the event carries the last drag point.
    EXPECT_EQ(ups, std::vector<Vector2>{Vector2(30, 25)});
    // The last frame had no movement, so the delta is back to zero instead of keeping the final
    // drag step.
    EXPECT_EQ(input.Pointer().delta, Vector2(0, 0));
    EXPECT_FALSE(Input::MultiTouchEnabled());
}

// Logs pause and focus callbacks in one list, so a test can check their order relative to each
// other as well as their number.
class PauseProbe : public Component {
public:
    std::vector<std::string> seen;
    void OnPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    static void Describe(TypeBuilder<PauseProbe>&) {}
};
PLATFORM_REGISTER_TYPE(PauseProbe, "Tests.Input.PauseProbe")

TEST(InputTest, MinimiseRestoreAndFocusReachTheComponentsThroughTheInputPath) {
    Engine engine;
    auto& input = engine.AddModule<InputModule>();
    FixedStepDriver driver(engine);
    auto* probe = SceneObject::Create("Probe")->AddComponent<PauseProbe>();
    // Each call takes one frame, Idle included. The first two steps therefore cover losing focus
    // and minimising, and the next three the idle frame, the restore and the regained focus.
    input.Script().LoseFocus().Minimize().Idle().Restore().GainFocus();
    driver.Step(2);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause"}));
    driver.Step(3);
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST(InputTest, TapWithinOneFrameIsBothDownAndUp) {
    Engine engine;
    auto& input = engine.AddModule<InputModule>();
    FixedStepDriver driver(engine);
    // The release joins the frame of the press, while the typed text lands in the frame after it,
    // which is why it is read only after the second step.
    input.Script().Press({1, 1}).AlsoInSameFrame(InputEvent::Pointer(InputEventKind::PointerUp, {1, 1})).Type("ab");
    driver.Step();
    // Both flags must survive a press and release in one frame, or a quick tap would go unnoticed.
    // The held state shows only the end of the frame, so it is false.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    driver.Step();
    EXPECT_EQ(input.FrameText(), "ab");
}

}  // namespace
}  // namespace Platform::Testing
