/*
 * Drives routines, timers, tasks, frame runners and work posted from another thread through a
 * stepped engine, and checks in which frame they continue. Runner's coroutines append the frame
 * number and a word to its log, and the tests compare that log with the expected text. Code before
 * the first Step runs in frame 0, and the first Step is frame 1, so expectations depend on a newly
 * started engine. The tests also cover how waiting work ends: by request, deactivation,
 * destruction, cancellation or error.
 */
#include <thread>

#include "CoreFixture.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/core/Timers.h"

using namespace Platform;
using Calls = std::vector<std::string>;

namespace {

struct Waits : CoreTest::CoreFixture {};

// Records "<frame>:<what>" from its routines.
struct Runner : Component {
    std::vector<std::string> log;
    void Mark(const std::string& what) { log.push_back(std::to_string(Time::FrameCount()) + ":" + what); }

    Routine Seconds(float s) {
        Mark("begin");
        co_await WaitSeconds(s);
        Mark("after");
    }
    // The order of the waits matters: by the end of frame 1 that frame's physics has already
    // passed, so the physics step it then waits for belongs to frame 2.
    Routine Frames() {
        Mark("begin");
        co_await NextFrame();
        Mark("next");
        co_await EndOfFrame();
        Mark("end");
        co_await NextPhysicsStep();
        Mark("physics");
    }
    // Takes a pointer because coroutine parameters are copied into the coroutine's own state; a
    // plain bool would never show the test's later write. The flag must outlive the routine.
    Routine Until(const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        Mark("met");
    }
    Routine Child() {
        Mark("child");
        co_await WaitSeconds(0.5f);
        Mark("child done");
    }
    // The child starts at once, in the parent's frame, and the parent continues in the same frame
    // in which the child finishes.
    Routine Parent() {
        Mark("parent");
        co_await Child();
        Mark("parent done");
    }
    // Has no way to finish by itself, so when its ticks cease, something outside stopped it.
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            Mark("tick");
        }
    }
    // If the input faults, the await throws, Mark is skipped and the exception ends up in the
    // returned task.
    Task<int> Later(Task<int> input) {
        int v = co_await input;
        Mark("got " + std::to_string(v));
        co_return v * 2;
    }
};

}  // namespace

TEST_F(Waits, RoutineWaitsResumeAtTheirFrames) {
    struct Case {
        const char* name;
        // A factory rather than a ready routine, because the coroutine belongs to a Runner that
        // exists only once the case's engine has started.
        std::function<Routine(Runner&)> routine;
        int frames;
        Calls expected;
    };
    bool flag = false;
    std::vector<Case> cases = {
        // Frames are 0.25 s: 0.5 s started in frame 0 resumes in frame 2, 0.6 s in frame 3.
        {"seconds", [](Runner& r) { return r.Seconds(0.5f); }, 4, {"0:begin", "2:after"}},
        {"seconds rounding up", [](Runner& r) { return r.Seconds(0.6f); }, 4, {"0:begin", "3:after"}},
        {"zero seconds waits for the next routine phase", [](Runner& r) { return r.Seconds(0.0f); }, 2,
         {"0:begin", "1:after"}},
        {"next frame, end of frame, physics step", [](Runner& r) { return r.Frames(); }, 3,
         {"0:begin", "1:next", "1:end", "2:physics"}},
        {"child routine", [](Runner& r) { return r.Parent(); }, 4,
         {"0:parent", "0:child", "2:child done", "2:parent done"}},
    };
    for (auto& c : cases) {
        // A new engine puts the frame count back at 0, from which the expected entries are
        // counted.
        StartEngine();
        Runner* r = SceneObject::Create("R")->AddComponent<Runner>();
        r->StartRoutine(c.routine(*r));
        Step(c.frames);
        EXPECT_EQ(r->log, c.expected) << c.name;
        engine_.reset();
    }
    StartEngine();
    Runner* r = SceneObject::Create("R")->AddComponent<Runner>();
    r->StartRoutine(r->Until(&flag));
    // Frames 1 and 2 poll the flag while it is false. It is set between steps, so frame 3 is the
    // first poll that can see it.
    Step(2);
    flag = true;
    Step(2);
    EXPECT_EQ(r->log, (Calls{"3:met"}));
}

TEST_F(Waits, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyedAndOnRequest) {
    StartEngine();
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* o = SceneObject::Create("R", &parent->GetTransform());
    Runner* r = o->AddComponent<Runner>();
    RoutineHandle h = r->StartRoutine(r->Forever());
    Step(2);
    EXPECT_EQ(r->log.size(), 2u);
    parent->SetActive(false);  // an ancestor going inactive counts
    EXPECT_FALSE(h.IsRunning());
    // Activating the parent again must not revive the routine, so the log stays at the two ticks
    // from before.
    parent->SetActive(true);
    Step(2);
    EXPECT_EQ(r->log.size(), 2u) << "a stopped routine stays stopped";

    // One more tick brings the log from 2 to 3 entries, and the step after StopRoutine adds none.
    h = r->StartRoutine(r->Forever());
    Step();
    r->StopRoutine(h);
    Step();
    EXPECT_EQ(r->log.size(), 3u);

    r->StartRoutine(r->Forever());
    Destroy(o);
    Step(2);
    // The destroyed Runner's log can't be read any more, so the scheduler is asked instead: zero
    // means that no coroutine is left waiting, including those stopped earlier.
    EXPECT_EQ(engine_->GetScheduler().SuspendedCount(), 0u);

    LogRecorder log;
    SceneObject* off = SceneObject::Create("Off");
    off->SetActive(false);
    Runner* r2 = off->AddComponent<Runner>();
    // Starting on an inactive object is refused with a warning and a handle that isn't running,
    // not with an exception.
    EXPECT_FALSE(r2->StartRoutine(r2->Forever()).IsRunning());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

TEST_F(Waits, DelayedCallbacksFireInDueOrderAndCanBeCancelled) {
    StartEngine();
    Calls fired;
    // Registered before "a" but due later, so due time decides first. "b" and "c" share a due time
    // and fire in the order they were registered.
    Timers::After(0.5f, [&] { fired.push_back("b"); });
    Timers::After(0.25f, [&] { fired.push_back("a"); });
    Timers::After(0.5f, [&] { fired.push_back("c"); });
    TimerHandle cancelled = Timers::After(0.5f, [&] { fired.push_back("x"); });
    cancelled.Cancel();
    Step();
    EXPECT_EQ(fired, (Calls{"a"}));
    Step();
    EXPECT_EQ(fired, (Calls{"a", "b", "c"}));
    engine_->SetTimeScale(0.0f);
    Timers::After(0.1f, [&] { fired.push_back("frozen"); });
    Step(3);
    EXPECT_EQ(fired.size(), 3u) << "time scale 0 stops scaled timers";
}

TEST_F(Waits, TaskContinuationsRunInlineWhenCompleteOtherwiseWhenTheWorkCompletes) {
    StartEngine();
    Runner* r = SceneObject::Create("R")->AddComponent<Runner>();

    // Later runs to its end inside this call, without a Step, and doubles 4 to 8.
    Task<int> done = r->Later(Task<int>::FromResult(4));
    EXPECT_TRUE(done.IsCompleted()) << "an awaited result that is ready continues inline";
    EXPECT_EQ(done.Result(), 8);

    TaskCompletionSource<int> source;
    Task<int> pending = r->Later(source.GetTask());
    EXPECT_FALSE(pending.IsCompleted());
    Step();
    EXPECT_FALSE(pending.IsCompleted());
    // Resumes Later within this call, which is why the result can be read on the next line without
    // another Step.
    source.TrySetResult(5);
    EXPECT_EQ(pending.Result(), 10);
    EXPECT_EQ(r->log, (Calls{"0:got 4", "1:got 5"}));

    TaskCompletionSource<int> failing;
    Task<int> failed = r->Later(failing.GetTask());
    failing.TrySetException(std::make_exception_ptr(AssetError("level_9: missing")));
    EXPECT_TRUE(failed.IsFaulted());
    EXPECT_THROW(failed.Result(), AssetError);

    CancellationTokenSource cts;
    TaskCompletionSource<int> slow;
    Task<int> guarded = WithCancellation(slow.GetTask(), cts.Token());
    // The source behind slow is never completed, so it is the token alone that ends the guarded
    // task.
    cts.Cancel();
    EXPECT_TRUE(guarded.IsCanceled());
    EXPECT_THROW(guarded.Result(), OperationCanceledError);
}

TEST_F(Waits, ATaskOfADestroyedComponentEndsSilently) {
    StartEngine();
    SceneObject* o = SceneObject::Create("R");
    Runner* r = o->AddComponent<Runner>();
    TaskCompletionSource<int> source;
    Task<int> pending = r->Later(source.GetTask());
    Destroy(o);
    // Lets the destruction take effect before the source completes.
    Step();
    source.TrySetResult(1);  // would touch the destroyed component
    EXPECT_TRUE(pending.IsCanceled());
    EXPECT_EQ(engine_->GetScheduler().SuspendedCount(), 0u);
}

TEST_F(Waits, FrameRunnersStepFromTheirNextRunAndDropOnFalseOrError) {
    StartEngine();
    int a = 0, b = 0;
    // Returns true on runs 1 and 2 and false on run 3, which drops it, so five steps leave the
    // count at 3.
    engine_->Runner(RunnerKind::Update).Add([&] { return ++a < 3; });
    // The return type has to be spelled out: the body only throws, so it would otherwise be
    // deduced as void. One throw drops the step and is logged, while the engine keeps stepping.
    engine_->Runner(RunnerKind::EndOfFrame).Add([&]() -> bool {
        ++b;
        throw std::runtime_error("bad step");
    });
    LogRecorder log;
    Step(5);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad step"));
}

TEST_F(Waits, WorkPostedFromAnotherThreadRunsOnTheNextFrame) {
    StartEngine();
    std::vector<std::thread::id> ranOn;
    std::thread t([&] { MainThread::Post([&] { ranOn.push_back(std::this_thread::get_id()); }); });
    // After the join the work is certainly posted, so an empty list shows that it waits for a Step
    // and doesn't run on the posting thread.
    t.join();
    EXPECT_TRUE(ranOn.empty());
    Step();
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn[0], std::this_thread::get_id());
}
