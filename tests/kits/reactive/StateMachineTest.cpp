/*
 * Runs a state machine whose states are components on the same scene object and checks the order
 * of their begin and end signals. Adding the StateMachine component registers the states already
 * on the object, so states have to be added first. A transition request is only recorded; the
 * switch happens during a later frame step, after the updates, so the tests step before they read
 * the log. The states write to the log inherited from the fixture, which gives one ordered list
 * across all of them.
 */
#include <gtest/gtest.h>

#include "kits/reactive/statemachines/ObservableTriggerExtensions.h"
#include "kits/reactive/statemachines/State.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "tests/kits/reactive/ReactiveFixture.h"

using namespace ReactiveExtras::StateMachines;
using namespace ReactiveTest;
using Platform::Rx::Unit;

namespace {

// A state that notes its signals as "<name> begin" / "<name> end".
class Noted : public State {
public:
    // Not owned: the vector must live as long as the subscriptions that write to it.
    std::vector<std::string>* log = nullptr;
    // Call this on a finished object, since Tag is virtual and supplied by the concrete state. The
    // lambdas copy the name but use this, so the component must outlive its subscriptions.
    void Watch(std::vector<std::string>& into) {
        log = &into;
        std::string name = GetSceneObject().Name() + "." + Tag();
        subs.push_back(BeginStream().Subscribe([this, name](const Unit&) { log->push_back(name + " begin"); }));
        subs.push_back(EndStream().Subscribe([this, name](const Unit&) { log->push_back(name + " end"); }));
    }
    // Lets a test request the switch from the state's side, in contrast to calling Transition on
    // the machine.
    template <class T>
    void Go() {
        Transition<T>();
    }
    virtual std::string Tag() const = 0;
    std::vector<Platform::Rx::DisposablePtr> subs;
};
// The concrete states differ only in type and tag. The type matters most, as Transition<T> picks
// its target by it.
class Walk final : public Noted {
public:
    static void Describe(Platform::TypeBuilder<Walk>&) {}
    std::string Tag() const override { return "walk"; }
};
class Dash final : public Noted {
public:
    static void Describe(Platform::TypeBuilder<Dash>&) {}
    std::string Tag() const override { return "dash"; }
};
class Jump final : public Noted {
public:
    static void Describe(Platform::TypeBuilder<Jump>&) {}
    std::string Tag() const override { return "jump"; }
};

struct Machine : EngineFixture {
    Platform::SceneObject* object = nullptr;
    Walk* walk = nullptr;
    Dash* run = nullptr;
    StateMachine* machine = nullptr;

    // The order counts: states are added before the machine so that it finds them, and are watched
    // before anything can begin. Setting autoStart and the first state after the machine is added
    // is still in time, because the start waits for the first step.
    void Build(bool autoStart = true, bool withFirst = true) {
        object = Platform::SceneObject::Create("m");
        walk = object->AddComponent<Walk>();
        run = object->AddComponent<Dash>();
        walk->Watch(log);
        run->Watch(log);
        machine = object->AddComponent<StateMachine>();
        machine->autoStart = autoStart;
        if (withFirst) machine->SetFirstState(walk);
    }
};

}  // namespace

TEST_F(Machine, StartsWithTheFirstStateAndSwitchesAfterTheUpdates) {
    Build();
    // The back reference is set when the machine is added, before any frame has run.
    EXPECT_EQ(walk->StateMachine.Get(), machine);
    EXPECT_TRUE(log.empty());
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"m.walk begin"}));
    walk->Go<Dash>();
    EXPECT_EQ(machine->CurrentState(), walk);  // only recorded
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"m.walk begin", "m.walk end", "m.dash begin"}));
    EXPECT_EQ(machine->CurrentState(), run);
}

TEST_F(Machine, TheLaterOfTwoRequestsWins) {
    Build();
    driver.Step();
    // The second request replaces the first, so Dash never begins. Walk to Walk still counts as a
    // real switch and gives both an end and a begin.
    machine->Transition<Dash>();
    machine->Transition<Walk>();
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"m.walk begin", "m.walk end", "m.walk begin"}));
}

TEST_F(Machine, AnUnknownTypeIsReportedOnceAndTheStateStays) {
    Build();
    driver.Step();
    Platform::LogRecorder recorder;
    machine->Transition<Jump>();
    // Three frames but one error: the failed request is dropped rather than tried again each
    // frame.
    driver.Step(3);
    EXPECT_EQ(recorder.Count(Platform::LogLevel::Error), 1u);
    EXPECT_TRUE(recorder.Contains(Platform::LogLevel::Error, "Jump"));
    EXPECT_EQ(machine->CurrentState(), walk);
    EXPECT_EQ(log, (std::vector<std::string>{"m.walk begin"}));
    machine->Transition<Dash>();
    driver.Step();
    EXPECT_EQ(machine->CurrentState(), run);
}

TEST_F(Machine, WithoutAFirstStateItLogsAndWaitsForStartFsm) {
    Platform::LogRecorder recorder;
    Build(true, false);
    driver.Step();
    // The text must match the logged message letter for letter, spelling included.
    EXPECT_TRUE(recorder.Contains(Platform::LogLevel::Error, "Plese assign Current State via Hierachy or call SetFirstState"));
    EXPECT_TRUE(log.empty());
    machine->SetFirstState(run);
    // StartFsm begins the first state immediately, so the log is checked without a step.
    machine->StartFsm();
    EXPECT_EQ(log, (std::vector<std::string>{"m.dash begin"}));
}

TEST_F(Machine, WithoutAutoStartNothingBeginsAndRequestsWait) {
    Build(false);
    machine->Transition<Dash>();
    driver.Step(2);
    EXPECT_TRUE(log.empty());
    // The waiting request does not replace the first state: walk begins on StartFsm, and the step
    // then ends it and begins dash.
    machine->StartFsm();
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"m.walk begin", "m.walk end", "m.dash begin"}));
}

TEST_F(Machine, GatedStreamsFlowOnlyWhileCurrentAndReArmAtTheFramesEnd) {
    Build();
    driver.Step();  // walk is current before anyone listens
    int walkFrames = 0;
    auto s = walk->FrameStream().Subscribe([&](const Unit&) { ++walkFrames; });
    driver.Step(2);
    EXPECT_EQ(walkFrames, 0);  // waits for a begin after the subscription

    machine->Transition<Walk>();  // to itself: end and begin in one step
    driver.Step(3);
    EXPECT_EQ(walkFrames, 0);  // closed by the end signal, re-armed only at the frame's end

    machine->Transition<Dash>();
    driver.Step();
    machine->Transition<Walk>();
    driver.Step();  // begins after this frame's updates
    // The stream was re-armed at the end of an earlier frame, so this begin opens it. The begin
    // came after that frame's updates, so only these two frames are counted.
    driver.Step(2);
    EXPECT_EQ(walkFrames, 2);
}

TEST_F(Machine, OnlyTheMachinesOwnObjectIsRegistered) {
    auto* parent = Platform::SceneObject::Create("p");
    auto* child = Platform::SceneObject::Create("c", &parent->GetTransform());
    auto* stray = child->AddComponent<Dash>();
    auto* own = parent->AddComponent<Walk>();
    auto* m = parent->AddComponent<StateMachine>();
    EXPECT_EQ(own->StateMachine.Get(), m);
    EXPECT_EQ(stray->StateMachine.Get(), nullptr);
    // An unregistered state has no machine to ask, so a request throws instead of being logged
    // like an unknown type.
    EXPECT_THROW(stray->Go<Walk>(), Platform::InvalidOperationError);
}

TEST_F(Machine, ASecondStateOfOneTypeFailsRegistration) {
    Platform::LogRecorder recorder;
    auto* o = Platform::SceneObject::Create("d");
    o->AddComponent<Walk>();
    auto* second = o->AddComponent<Walk>();
    // Added after the duplicate on purpose: registration stops at the second Walk, so this valid
    // Dash is left without a machine as well.
    auto* after = o->AddComponent<Dash>();
    o->AddComponent<StateMachine>();
    EXPECT_TRUE(recorder.Contains(Platform::LogLevel::Error, "An item with the same key has already been added"));
    EXPECT_EQ(second->StateMachine.Get(), nullptr);
    EXPECT_EQ(after->StateMachine.Get(), nullptr);
}

TEST_F(Machine, GuiAndDebugDrawStreams) {
    Build();
    int gui = 0, debug = 0;
    auto a = ObservableTriggerExtensions::ImmediateGuiAsObservable(walk).Subscribe([&](const Unit&) { ++gui; });
    auto b = ObservableTriggerExtensions::DebugDrawAsObservable(walk).Subscribe([&](const Unit&) { ++debug; });
    // Asking twice must return the same component, otherwise every subscription would add another
    // trigger to the object.
    EXPECT_EQ(ObservableTriggerExtensions::GetOrAddComponent<ImmediateGuiTrigger>(object),
              ObservableTriggerExtensions::GetOrAddComponent<ImmediateGuiTrigger>(object));
    driver.Step(2);
    EXPECT_EQ(gui, 2);  // one repaint a frame
    EXPECT_EQ(debug, 0);  // the debug-drawing switch is off
    engine.GetGuiHandlers().SetDebugDrawing(true);
    driver.Step();
    EXPECT_EQ(debug, 1);

    bool completed = false;
    // Subscribed only for the completion signal: destroying the object must end the stream, not
    // just silence it.
    auto c = ObservableTriggerExtensions::DebugDrawAsObservable(walk).Subscribe([](const Unit&) {}, [&] { completed = true; });
    Platform::Destroy(object);
    driver.Step();
    EXPECT_TRUE(completed);
    bool emptyCompleted = false;
    // A null component gives a stream that completes on subscription, so callers need no null
    // check.
    auto d = ObservableTriggerExtensions::DebugDrawAsObservable(nullptr).Subscribe([](const Unit&) {}, [&] { emptyCompleted = true; });
    EXPECT_TRUE(emptyCompleted);
}
