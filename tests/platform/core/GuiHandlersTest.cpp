/*
 * Runs GUI callbacks through an engine stepped by hand and compares the order in which they fire.
 * Callbacks are registered with an owning component; each appends a word to a shared log, or
 * throws. Stepping the driver produces one repaint per frame, preceded by an input event when the
 * script supplies one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/GuiHandlers.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputModule.h"
#include "platform/input/ScriptedInput.h"

using namespace Platform;

namespace {

// Has no behaviour of its own; it serves as the owner that callbacks are tied to.
class GuiProbe : public Component {
public:
    static void Describe(TypeBuilder<GuiProbe>&) {}
};

// The engine must stay the first member, because driver and gui are initialised from it in
// declaration order.
struct Fixture : ::testing::Test {
    Engine engine;
    FixedStepDriver driver{engine, 0.02};
    GuiHandlers& gui = engine.GetGuiHandlers();
    std::vector<std::string> log;
};

}  // namespace

PLATFORM_REGISTER_TYPE(GuiProbe, "Tests.GuiProbe")

TEST_F(Fixture, OneRepaintAFrameAndDebugDrawingOnlyWhileSwitchedOn) {
    auto* probe = SceneObject::Create("gui")->AddComponent<GuiProbe>();
    gui.AddImmediateGui(*probe, [&] { log.push_back(gui.CurrentEvent() == GuiEventType::Repaint ? "repaint" : "input"); });
    gui.AddDebugDraw(*probe, [&] { log.push_back("debug"); });
    EXPECT_FALSE(gui.DebugDrawing());
    driver.Step(2);
    EXPECT_EQ(log, (std::vector<std::string>{"repaint", "repaint"}));
    log.clear();
    gui.SetDebugDrawing(true);
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"repaint", "debug"}));
}

TEST_F(Fixture, EachInputEventIsOneGuiEvent) {
    auto& input = engine.AddModule<InputModule>();
    auto* probe = SceneObject::Create("gui")->AddComponent<GuiProbe>();
    gui.AddImmediateGui(*probe, [&] { log.push_back(gui.CurrentEvent() == GuiEventType::Repaint ? "repaint" : "input"); });
    // One scripted entry is used per frame: the press gives input and repaint, the idle frame a
    // repaint only, and the move input and repaint, five entries in all.
    input.Script().Press({10, 10}).Idle().MoveTo({20, 20});
    driver.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "repaint", "repaint", "input", "repaint"}));
}

TEST_F(Fixture, DisabledAndDestroyedOwnersAreSkippedAndFailuresLogged) {
    auto* a = SceneObject::Create("a")->AddComponent<GuiProbe>();
    auto* b = SceneObject::Create("b")->AddComponent<GuiProbe>();
    gui.AddImmediateGui(*a, [&] { throw std::runtime_error("boom"); });
    const auto id = gui.AddImmediateGui(*b, [&] { log.push_back("b"); });
    LogRecorder recorder;
    driver.Step();
    EXPECT_TRUE(recorder.Contains(LogLevel::Error, "boom"));
    // The throwing callback was registered first, so b's entry shows that a failure does not end
    // the round.
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    b->SetEnabled(false);
    driver.Step();
    EXPECT_EQ(log.size(), 1u);
    b->SetEnabled(true);
    gui.Remove(id);
    Destroy(&a->GetSceneObject());
    driver.Step(2);
    EXPECT_EQ(log.size(), 1u);
    // The callback of a was not removed by hand; a count of zero shows that it went away with its
    // owner.
    EXPECT_EQ(gui.Count(), 0u);
}
