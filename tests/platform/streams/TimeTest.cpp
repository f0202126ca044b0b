// Timed operators on the fixed-step driver. Frames are 0.25 s (exact in binary) unless a
// case says otherwise, so frame n runs at scaled time n * 0.25.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/core/Log.h"
#include "tests/platform/streams/Marbles.h"

using namespace Platform;
using namespace Platform::Rx;
using namespace StreamsTest;
using namespace std::chrono_literals;

namespace {

// Gives each test its own engine and driver, so frame numbers and scaled time start from zero.
class TimeTest : public testing::Test {
protected:
    // Must stay above the driver, which is built from it; members are destroyed in reverse order,
    // so the driver goes first.
    Engine engine;
    FixedStepDriver driver{engine, 0.25};

    // Runs frames 1..lastFrame; before frame n (at the time of frame n - 1) runs script[n].
    void Run(int lastFrame, const std::map<int, std::function<void()>>& script) {
        for (int f = 1; f <= lastFrame; ++f) {
            // Actions run before the step, so whatever they cause directly is recorded under frame
            // n - 1, not n.
            if (auto it = script.find(f); it != script.end()) it->second();
            driver.Step();
        }
    }
};

// Frames 3 and 4 run at 0.75 s and 1.0 s, so a 0.9 s timer has to wait for frame 4, just like the
// exact one. The value and the completion come in the same frame.
TEST_F(TimeTest, TimerFiresOnTheFirstFrameAtOrAfterItsDueTime) {
    auto exact = Record<std::int64_t>(), between = Record<std::int64_t>(), zero = Record<std::int64_t>();
    Timer(1s).Subscribe(exact);
    Timer(0.9s).Subscribe(between);
    Timer(0s).Subscribe(zero);
    EXPECT_TRUE(zero->events.empty());  // never inside subscribe
    driver.Step(5);
    EXPECT_EQ(exact->events, (Events{"4:0", "4:|"}));
    EXPECT_EQ(between->events, (Events{"4:0", "4:|"}));
    EXPECT_EQ(zero->events, (Events{"1:0", "1:|"}));
}

TEST_F(TimeTest, IntervalCountsEachPeriodFromThePreviousTick) {
    driver.SetDelta(0.375);  // frames at 0.375, 0.75, 1.125, 1.5, 1.875, 2.25
    auto r = Record<std::int64_t>();
    // The first tick is due at 0.5 and comes at 0.75, frame 2. The next is due at 0.75 + 0.5 =
    // 1.25 and comes at 1.5, frame 4; the third is due at 2.0 and comes at 2.25, frame 6. Counting
    // from the start instead would also tick on frame 3.
    Interval(0.5s).Subscribe(r);
    driver.Step(6);
    EXPECT_EQ(r->events, (Events{"2:0", "4:1", "6:2"}));
}

// A zero period is due again as soon as it ticks; it must wait for the next frame, or one step
// would loop without end.
TEST_F(TimeTest, IntervalOfZeroTicksEveryLaterFrame) {
    auto r = Record<std::int64_t>();
    Interval(0s).Subscribe(r);
    driver.Step(3);
    EXPECT_EQ(r->events, (Events{"1:0", "2:1", "3:2"}));
}

TEST_F(TimeTest, TimeScaleZeroStopsTimers) {
    auto r = Record<std::int64_t>();
    Interval(0.5s).Subscribe(r);
    engine.SetTimeScale(0.0f);
    // Frames still count while scaled time stands still. Half a second then needs two more frames,
    // so the first tick is stamped 10.
    driver.Step(8);
    EXPECT_TRUE(r->events.empty());
    engine.SetTimeScale(1.0f);
    driver.Step(2);
    EXPECT_EQ(r->events, (Events{"10:0"}));
}

TEST_F(TimeTest, TimerWithPeriodTicksFirstAtItsDueTime) {
    auto r = Record<std::int64_t>();
    auto sub = Timer(0.5s, 0.25s).Subscribe(r);
    driver.Step(4);
    sub->Dispose();
    driver.Step(2);
    EXPECT_EQ(r->events, (Events{"2:0", "3:1", "4:2"}));
}

struct ThrottleCase {
    // Becomes part of the generated test name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    std::map<int, int> pushes;  // frame -> value pushed before it
    int completeBefore;         // 0: never
    Events expected;
};

class ThrottleTable : public TimeTest, public testing::WithParamInterface<ThrottleCase> {};

// Throttle(0.5 s): a value waits until half a second passes without a newer one.
TEST_P(ThrottleTable, Debounces) {
    const ThrottleCase& c = GetParam();
    Subject<int> s;
    auto r = Record<int>();
    s.AsObservable().Throttle(500ms).Subscribe(r);
    std::map<int, std::function<void()>> script;
    // The value is copied into the action because v is gone when Run calls it; s is captured by
    // reference and outlives the script.
    for (auto [frame, v] : c.pushes) script[frame] = [&s, v = v] { s.OnNext(v); };
    if (c.completeBefore) {
        // A push may already be scheduled for this frame. It is kept and run first, so the value
        // is waiting when the stream completes. Without a push, the lookup creates an empty
        // function, hence the check before the call.
        auto prev = script[c.completeBefore];
        script[c.completeBefore] = [&s, prev] {
            if (prev) prev();
            s.OnCompleted();
        };
    }
    // In the restart case the pushes fall at 0.25, 0.5 and 0.75 s; only the last survives and
    // comes out at 1.25 s, frame 5. Twelve frames run well past the last expected event, so a
    // stray late value would show.
    Run(12, script);
    EXPECT_EQ(r->events, c.expected);
}

// A value pushed before frame n is pushed at time (n - 1) * 0.25.
INSTANTIATE_TEST_SUITE_P(Grid, ThrottleTable,
                         testing::Values(ThrottleCase{"ExactlyOnTheDueFrame", {{2, 1}}, 0, {"3:1"}},
                                         ThrottleCase{"NewerValueRestartsTheWait", {{2, 1}, {3, 2}, {4, 3}}, 0, {"5:3"}},
                                         ThrottleCase{"QuietGapLetsBothPass", {{2, 1}, {5, 2}}, 0, {"3:1", "6:2"}},
                                         ThrottleCase{"CompletionSendsTheWaitingValue", {{2, 1}, {3, 2}}, 3, {"2:2", "2:|"}},
                                         ThrottleCase{"CompletionWithNothingWaiting", {{2, 1}}, 6, {"3:1", "5:|"}}),
                         [](const testing::TestParamInfo<ThrottleCase>& i) { return std::string(i.param.name); });

// The value would be due at 0.5 s, frame 2. Disposing has to drop the waiting value too, not just
// stop new ones.
TEST_F(TimeTest, DisposedThrottleSendsNothing) {
    Subject<int> s;
    auto r = Record<int>();
    auto sub = s.AsObservable().Throttle(500ms).Subscribe(r);
    s.OnNext(1);
    sub->Dispose();
    driver.Step(4);
    EXPECT_TRUE(r->events.empty());
}

TEST_F(TimeTest, SampleByPeriodPassesTheLatestValueOfEachPeriod) {
    Subject<int> s;
    auto r = Record<int>();
    s.AsObservable().Sample(1s).Subscribe(r);
    Run(16, {{1, [&] { s.OnNext(1); }},   // t = 0
             {3, [&] { s.OnNext(2); }},   // t = 0.5
             {10, [&] { s.OnNext(3); }},  // t = 2.25
             {14, [&] {
                  // Both happen at 3.25 s, between ticks, so the 4 is still held when the source
                  // ends; it goes out at 4 s, just ahead of the completion.
                  s.OnNext(4);
                  s.OnCompleted();
              }}});
    // Ticks at frames 4, 8, 12, 16; the quiet second 1..2 s passes nothing; completion waits for a tick.
    EXPECT_EQ(r->events, (Events{"4:2", "12:3", "16:4", "16:|"}));
}

TEST_F(TimeTest, SampleByTickStream) {
    Subject<int> s;
    Subject<Unit> ticks;
    auto r = Record<int>();
    s.AsObservable().Sample(ticks.AsObservable()).Subscribe(r);
    s.OnNext(1);
    s.OnNext(2);
    ticks.OnNext(Unit{});
    // The 2 has already been passed on, so a second tick with nothing new sends nothing.
    ticks.OnNext(Unit{});
    s.OnNext(3);
    // The end of the tick stream releases the held 3 at once and then completes the result,
    // whereas a completed source waits for a tick.
    ticks.OnCompleted();
    EXPECT_EQ(r->events, (Events{"0:2", "0:3", "0:|"}));
}

TEST_F(TimeTest, SampleWhosePeriodIsSwitchedByAProperty) {
    // The changing-period filter: each new period restarts the ticks one full period later.
    ReactiveProperty<double> period(1.0);
    Subject<int> s;
    auto r = Record<int>();
    // The property sends 1.0 on subscription, which starts the first interval at time 0. Switch
    // drops that interval when 5.0 arrives; if it lived on, the 1 would already pass at frame 4.
    auto ticks = period.AsObservable().Select([](double p) { return Interval(Duration(p)); }).Switch();
    s.AsObservable().Sample(ticks).Subscribe(r);
    Run(30, {{2, [&] {
                  s.OnNext(1);
                  period.SetValue(5.0);  // at t = 0.25, half-way through the first period
              }}});
    EXPECT_EQ(r->events, (Events{"21:1"}));  // 0.25 + 5 = 5.25 s
}

// Uses no fixture because the first check needs a moment when no engine exists.
TEST(MainThreadScheduler, RejectsBadInputAndNeedsARunningEngine) {
    EXPECT_THROW(MainThreadScheduler::Schedule(1s, [] {}), InvalidOperationError);
    // From here on an engine is running, so the calls get as far as the checks of their arguments.
    // Interval rejects NaN when it is made, before anyone subscribes.
    Engine engine;
    EXPECT_THROW(MainThreadScheduler::Schedule(Duration(std::nan("")), [] {}), ArgumentOutOfRangeError);
    EXPECT_THROW(MainThreadScheduler::Schedule(1s, nullptr), ArgumentNullError);
    EXPECT_THROW(Interval(Duration(std::nan(""))), ArgumentOutOfRangeError);
}

}  // namespace
