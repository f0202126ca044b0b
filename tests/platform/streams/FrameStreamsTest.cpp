// Frame streams, lifetime ties, repeat-until-destroyed, the error policy and the
// disposal-versus-completion behaviour, on the fixed-step driver (0.25 s frames, one
// physics step per frame).
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/streams/LifetimeTrigger.h"
#include "tests/platform/streams/Marbles.h"

using namespace Platform;
using namespace Platform::Rx;
using namespace StreamsTest;
using namespace std::chrono_literals;

namespace {

// Runs a script in its object's update phase.
class Probe : public Component {
public:
    std::function<void()> onUpdate;
    void OnUpdate() override {
        if (onUpdate) onUpdate();
    }
};

class FrameStreams : public testing::Test {
protected:
    FrameStreams() { engine.SetFixedDelta(0.25f); }
    // Must stay declared before the driver, which is constructed from it; members are built in
    // declaration order and destroyed in reverse.
    Engine engine;
    FixedStepDriver driver{engine, 0.25};
};

// Subscribing before the first step gives value 0 in frame 1. Subscribing from inside the update
// phase of frame 2 gives nothing in that frame: value 0 comes in frame 3, value 1 in frame 4, and
// Take(2) completes in frame 4 right after its second value.
TEST_F(FrameStreams, EveryUpdateFirstTicksOnALaterFrame) {
    auto before = Record<std::int64_t>();
    EveryUpdate().Subscribe(before);
    auto inside = Record<std::int64_t>();
    SceneObject* o = SceneObject::Create("probe");
    o->AddComponent<Probe>()->onUpdate = [&] {
        if (engine.FrameCount() == 2) EveryUpdate().Take(2).Subscribe(inside);
    };
    driver.Step(4);
    EXPECT_EQ(before->events, (Events{"1:0", "2:1", "3:2", "4:3"}));
    EXPECT_EQ(inside->events, (Events{"3:0", "4:1", "4:|"}));
}

// The three streams are subscribed in the reverse of their phase order, so the expected physics,
// update, end sequence can only come from the phases and not from the order of subscription.
TEST_F(FrameStreams, EveryRunnerTicksInItsPhase) {
    Events log;
    auto note = [this, &log](const char* what) {
        return [this, &log, what](std::int64_t n) { log.push_back(std::to_string(engine.FrameCount()) + what + Text(n)); };
    };
    EveryEndOfFrame().Subscribe(note(" end "));
    EveryUpdate().Subscribe(note(" update "));
    EveryPhysicsStep().Subscribe(note(" physics "));
    driver.Step(2);
    EXPECT_EQ(log, (Events{"1 physics 0", "1 update 0", "1 end 0", "2 physics 1", "2 update 1", "2 end 1"}));
}

TEST_F(FrameStreams, PerObjectStreamsTickInTheirPhaseAndCompleteWhenTheObjectGoes) {
    SceneObject* o = SceneObject::Create("ticking");
    Ref<SceneObject> handle(o);
    Events log;
    auto note = [&](const char* what) {
        return [this, &log, what](const Unit&) { log.push_back(std::to_string(engine.FrameCount()) + what); };
    };
    UpdateAsObservable(o).Subscribe(note(" update"), [&] { log.push_back("update |"); });
    LateUpdateAsObservable(o).Subscribe(note(" late"), [&] { log.push_back("late |"); });
    PhysicsStepAsObservable(o).Subscribe(note(" physics"), [&] { log.push_back("physics |"); });
    driver.Step();  // the hidden triggers start in this frame
    log.clear();
    driver.Step();
    EXPECT_EQ(log, (Events{"2 physics", "2 update", "2 late"}));
    log.clear();
    // The object is marked between frames 2 and 3. The step that follows logs no tick for it, only
    // one completion for each of the three streams.
    Destroy(o);
    driver.Step();
    EXPECT_EQ(log, (Events{"update |", "late |", "physics |"}));

    auto gone = Record<Unit>();
    // A handle to an object that is already gone and a null component are both accepted: the
    // stream completes inside Subscribe, so the stamp is still frame 3 and no step is needed.
    UpdateAsObservable(handle.Get()).Subscribe(gone);
    UpdateAsObservable(static_cast<Component*>(nullptr)).Subscribe(gone);
    EXPECT_EQ(gone->events, (Events{"3:|", "3:|"}));
}

TEST_F(FrameStreams, AddToDisposesWhenTheObjectIsDestroyed) {
    Subject<int> s;
    SceneObject* o = SceneObject::Create("owner");
    Ref<SceneObject> handle(o);
    Probe* c = o->AddComponent<Probe>();
    // One tie goes through the object and one through its component; both must end with the same
    // Destroy, so the count falls from 2 to 0.
    AddTo(s.AsObservable().Subscribe([](int) {}), o);
    AddTo(s.AsObservable().Subscribe([](int) {}), c);
    EXPECT_EQ(s.ObserverCount(), 2u);
    driver.Step();
    Destroy(o);
    EXPECT_EQ(s.ObserverCount(), 2u);  // objects leave at the end of the frame
    driver.Step();
    EXPECT_EQ(s.ObserverCount(), 0u);

    // Absent or destroyed: at once.
    AddTo(s.AsObservable().Subscribe([](int) {}), handle.Get());
    AddTo(s.AsObservable().Subscribe([](int) {}), static_cast<SceneObject*>(nullptr));
    EXPECT_EQ(s.ObserverCount(), 0u);
}

TEST_F(FrameStreams, AddToAnObjectThatWasNeverActiveStillEnds) {
    Subject<int> s;
    SceneObject* o = SceneObject::Create("asleep");
    // Deactivated before any frame has run, so the tie cannot depend on the object ever having
    // been updated or started. The destroy stream must still send its unit and then complete in
    // frame 1.
    o->SetActive(false);
    AddTo(s.AsObservable().Subscribe([](int) {}), o);
    auto ended = Record<Unit>();
    OnDestroyAsObservable(o).Subscribe(ended);
    Destroy(o);
    driver.Step();
    EXPECT_EQ(s.ObserverCount(), 0u);
    EXPECT_EQ(ended->events, (Events{"1:u", "1:|"}));
}

TEST_F(FrameStreams, ManyShortTiesOnOneObjectDoNotPileUp) {
    SceneObject* o = SceneObject::Create("button");
    // Return completes inside Subscribe, so each tie is already finished when it is added. If
    // finished ties were kept, the trigger would hold 1000 entries here instead of at most 32.
    for (int i = 0; i < 1000; ++i) AddTo(Return(i).Subscribe([](int) {}), o);
    auto* trigger = o->GetComponent<LifetimeTrigger>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_LE(trigger->Count(), 32u);  // finished ties are let go as new ones come
    Subject<int> s;
    // A live subscription added after all that pruning must still be held and disposed with the
    // object.
    AddTo(s.AsObservable().Subscribe([](int) {}), o);
    Destroy(o);
    driver.Step();
    EXPECT_EQ(s.ObserverCount(), 0u);
}

TEST_F(FrameStreams, ObjectsWithTiesAndTickStreamsCanBeCopiedAndTheCopyStartsClean) {
    Subject<int> s;
    SceneObject* original = SceneObject::Create("original");
    AddTo(s.AsObservable().Subscribe([](int) {}), original);
    int ticks = 0;
    UpdateAsObservable(original).Subscribe([&](Unit) { ++ticks; });
    SceneObject* copy = Instantiate(*original);
    ASSERT_NE(copy->GetComponent<LifetimeTrigger>(), nullptr);
    EXPECT_EQ(copy->GetComponent<LifetimeTrigger>()->Count(), 0u);
    // The copy shares no ties with the original, so destroying it must leave the original's
    // subscription to s in place; the observer count of 1 below checks that.
    Destroy(copy);
    driver.Step(2);
    EXPECT_EQ(s.ObserverCount(), 1u);
    EXPECT_EQ(ticks, 2);  // frames 1 and 2: only the original ticks
}

TEST_F(FrameStreams, RepeatUntilDestroyResubscribesAtTheEndOfTheFrame) {
    // The state gate: values pass between a begin and an end signal; after an end the gate
    // re-arms at the end of that frame, so a begin in the same frame is not seen.
    Subject<Unit> begin, end;
    Subject<int> values;
    SceneObject* o = SceneObject::Create("state");
    Ref<SceneObject> handle(o);
    auto r = Record<int>();
    // Traced by frame: in frame 1 the gate is shut for 1 and open for 2. In frame 2 the end signal
    // completes the cycle, so 3 is lost. The gate is armed again by frame 3, where 4 comes before
    // the begin signal and 5 after it. Destroying the object turns the next cycle into a
    // completion, in frame 4.
    values.AsObservable().SkipUntil(begin.AsObservable()).TakeUntil(end.AsObservable()).RepeatUntilDestroy(o).Subscribe(r);
    o->AddComponent<Probe>()->onUpdate = [&] {
        switch (engine.FrameCount()) {
            case 1:
                values.OnNext(1);
                begin.OnNext(Unit{});
                values.OnNext(2);
                break;
            case 2:
                end.OnNext(Unit{});
                begin.OnNext(Unit{});  // same frame: unseen
                values.OnNext(3);
                break;
            case 3:
                values.OnNext(4);
                begin.OnNext(Unit{});
                values.OnNext(5);
                break;
            default:
                break;
        }
    };
    driver.Step(3);
    Destroy(o);
    driver.Step();
    EXPECT_EQ(r->events, (Events{"1:2", "3:5", "4:|"}));
    EXPECT_FALSE(values.HasObservers());

    auto gone = Record<int>();
    // Tied to an object that is already gone, the stream completes at once, although values itself
    // is still open.
    values.AsObservable().RepeatUntilDestroy(handle.Get()).Subscribe(gone);
    EXPECT_EQ(gone->events, (Events{"4:|"}));
}

TEST_F(FrameStreams, RepeatUntilDestroyOfASourceThatEndsAtOnceRunsOncePerFrame) {
    SceneObject* o = SceneObject::Create("looping");
    int cycles = 0;
    // The factory runs once for each subscription, so cycles counts the subscriptions. Because the
    // source ends at once, resubscribing straight away would spin without end; waiting for the end
    // of the frame limits it to one cycle per frame.
    Defer([&] {
        ++cycles;
        return Empty<int>();
    })
        .RepeatUntilDestroy(o)
        .Subscribe();
    driver.Step(3);
    EXPECT_EQ(cycles, 4);  // at subscription, then at the end of frames 1..3
}

// A stream like the kits' frame-iterator streams: an initial value inside subscribe, then one
// value per frame; disposal only cancels the token, and the next step sends completion.
class FrameIteratorStream final : public OperatorObservableBase<int> {
public:
    FrameIteratorStream() : OperatorObservableBase<int>(false) {}

protected:
    DisposablePtr SubscribeCore(ObserverPtr<int> observer, DisposablePtr) override {
        // Sent before the runner item exists, so the first value reaches the subscriber while
        // Subscribe is still running.
        observer->OnNext(0);
        auto cancel = std::make_shared<CancellationDisposable>();
        auto token = cancel->Token();
        // The counter lives on the heap because the lambda is not mutable: it can change what n
        // points to, but not a counter captured by value.
        auto n = std::make_shared<int>(0);
        Engine::Require().Runner(RunnerKind::Update).Add([observer, token, n] {
            // The token is tested before a value is sent, so the first tick after disposal sends
            // only the completion. Returning false then takes the item off the runner, so the
            // completion is not sent again in later frames.
            if (token.IsCancellationRequested()) {
                observer->OnCompleted();
                return false;
            }
            observer->OnNext(++*n);
            return true;
        });
        return cancel;
    }
};

TEST_F(FrameStreams, DisposedFrameIteratorStillSendsItsCompletionThroughOperators) {
    Observable<int> stream(std::make_shared<FrameIteratorStream>());
    Events log;
    // The first stream yields one value when subscribed, and ContinueWith then switches to the
    // frame stream. This puts several operators between the source and the subscriber, and the
    // late completion has to pass through all of them.
    auto played = Defer([] { return Return(Time::Elapsed()); }).ContinueWith([stream](float) { return stream; });
    auto sub = played.Select([](int v) { return v * 10; })
                   .DoOnCompleted([&] { log.push_back(std::to_string(engine.FrameCount()) + " completion step"); })
                   .Subscribe([&](int v) { log.push_back(std::to_string(engine.FrameCount()) + ":" + Text(v)); },
                              [&] { log.push_back(std::to_string(engine.FrameCount()) + ":|"); });
    driver.Step(2);
    sub->Dispose();
    driver.Step(2);
    // The values 0, 1 and 2 are multiplied by 10 in frames 0 to 2. Disposal comes between frames 2
    // and 3, so frame 3 brings the completion, first at the DoOnCompleted step and then at the
    // subscriber, and frame 4 adds nothing.
    EXPECT_EQ(log, (Events{"0:0", "1:10", "2:20", "3 completion step", "3:|"}));
}

// The counterpart of the previous case: disposing here detaches the observer from the subject, so
// neither the value 2 nor the completion reaches even the DoOnCompleted step.
TEST_F(FrameStreams, DisposedSubjectSubscriptionHearsNothingMore) {
    Subject<int> s;
    Events log;
    auto sub = s.AsObservable().Select([](int v) { return v; }).DoOnCompleted([&] { log.push_back("step"); }).Subscribe(
        [&](int v) { log.push_back(Text(v)); }, [&] { log.push_back("|"); });
    s.OnNext(1);
    sub->Dispose();
    s.OnNext(2);
    s.OnCompleted();
    EXPECT_EQ(log, (Events{"1"}));
}

TEST_F(FrameStreams, UnhandledErrorsAreLoggedAndEndOnlyThatSubscription) {
    LogRecorder logs;
    // No error handler is given, so the error goes to the log and does not escape from Subscribe.
    Throw<int>(std::make_exception_ptr(InvalidOperationError("nobody listens"))).Subscribe([](int) {});
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "nobody listens"));

    // Both intervals fire once per 0.25 s frame. Over three steps the healthy one reaches 3, while
    // the other stops at 1 because its first throw ends its own subscription.
    int healthy = 0, failing = 0;
    Interval(0.25s).Subscribe([&](std::int64_t) { ++healthy; });
    Interval(0.25s).Subscribe([&](std::int64_t) {
        ++failing;
        throw InvalidOperationError("handler broke");
    });
    Subject<int> s;
    s.AsObservable().Subscribe([](int) { throw InvalidOperationError("subject handler broke"); });
    // The handler's exception must not come out of this call; the subject only loses the observer
    // that threw.
    s.OnNext(1);
    EXPECT_FALSE(s.HasObservers());
    driver.Step(3);
    EXPECT_EQ(healthy, 3);
    EXPECT_EQ(failing, 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "handler broke"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "subject handler broke"));
}

// The coroutine keeps the reference across its suspension, so the counter must outlive the
// routine. At 0.25 s per frame the half second is over in frame 2.
Routine WaitHalfASecond(int& reached) {
    co_await WaitSeconds(0.5f);
    ++reached;
}

TEST_F(FrameStreams, FromRoutineCompletesWhenTheRoutineEnds) {
    int reached = 0;
    auto r = Record<Unit>();
    FromRoutine([&] { return WaitHalfASecond(reached); }).Subscribe(r);
    int stoppedReached = 0;
    auto stopped = Record<Unit>();
    auto sub = FromRoutine([&] { return WaitHalfASecond(stoppedReached); }).Subscribe(stopped);
    // Disposed before the wait is over: the routine never gets to its increment, and the observer
    // hears neither a value nor a completion.
    sub->Dispose();
    driver.Step(3);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(r->events, (Events{"2:u", "2:|"}));
    EXPECT_EQ(stoppedReached, 0);
    EXPECT_TRUE(stopped->events.empty());
}

// The observer and token are taken by value so that the coroutine frame owns its copies across
// each co_await. The first value goes out during Subscribe in frame 0, then 1 and 2 follow in
// frames 1 and 2; the loop test fails in frame 3 and the completion is sent. A cancelled token
// also leaves the loop and leads to OnCompleted.
Routine Count(ObserverPtr<int> o, CancellationToken token) {
    for (int i = 0; i < 3 && !token.IsCancellationRequested(); ++i) {
        o->OnNext(i);
        co_await NextFrame();
    }
    o->OnCompleted();
}

TEST_F(FrameStreams, FromRoutineWithObserver) {
    auto r = Record<int>();
    FromRoutine<int>(Count).Subscribe(r);
    driver.Step(3);
    EXPECT_EQ(r->events, (Events{"0:0", "1:1", "2:2", "3:|"}));
}

}  // namespace
