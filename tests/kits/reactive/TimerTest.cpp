/*
 * Checks a stopwatch and a countdown timer that advance by the duration of each frame. The tests
 * step the driver and compare published values with the getters; unless SetDelta is called, a step
 * lasts 0.25 seconds. Pausing holds the count and resuming continues it, whereas Start always
 * begins again from zero.
 */
#include <gtest/gtest.h>

#include "kits/reactive/timer/TimeWatch.h"
#include "kits/reactive/timer/Timer.h"
#include "tests/kits/reactive/ReactiveFixture.h"

using namespace Kestrelvane::Timer;
using namespace ReactiveTest;
using Platform::Rx::Unit;

namespace {

struct Watching : EngineFixture {};

}  // namespace

TEST_F(Watching, AddsUpFrameDurationsWhilePlaying) {
    driver.SetDelta(0.02);
    TimeWatch watch;
    watch.Start();
    EXPECT_EQ(watch.Time(), 0.0f);
    EXPECT_TRUE(watch.IsPlaying());
    driver.Step(3);
    EXPECT_EQ(watch.Time(), 0.0599999987f);

    watch.Pause();
    // Ten paused frames add nothing; only the frame after Resume adds its 0.02.
    driver.Step(10);
    watch.Resume();
    driver.Step();
    EXPECT_EQ(watch.Time(), 0.0599999987f + 0.02f);

    watch.Stop();
    const float stopped = watch.Time();
    watch.Resume();  // reports playing, but nothing counts after a stop
    EXPECT_TRUE(watch.IsPlaying());
    driver.Step(2);
    EXPECT_EQ(watch.Time(), stopped);
}

TEST_F(Watching, StartOnAPausedWatchRestartsWithOneCount) {
    std::vector<float> times;
    TimeWatch watch;
    auto s = watch.TimeAsObservable().Subscribe([&](const float& t) { times.push_back(t); });
    watch.Start();
    driver.Step();
    watch.Pause();
    watch.Start();
    driver.Step(2);
    // Start on the paused watch publishes 0 again and then grows by 0.25 a frame. If the first
    // count were still running beside the new one, extra values would appear here.
    EXPECT_EQ(times, (std::vector<float>{0.0f, 0.25f, 0.0f, 0.25f, 0.5f}));
}

TEST_F(Watching, AnUnscaledWatchCountsAtTimeScaleZero) {
    engine.SetTimeScale(0.0f);
    TimeWatch scaled;
    // The scheduler passed in selects the clock. At time scale 0 the default one stands still,
    // while this one still gains 0.25 in each of the two frames.
    TimeWatch unscaled(std::make_shared<UnscaledTimeScheduler>());
    scaled.Start();
    unscaled.Start();
    driver.Step(2);
    EXPECT_EQ(scaled.Time(), 0.0f);
    EXPECT_EQ(unscaled.Time(), 0.5f);
}

TEST_F(Watching, TimerCountsDownAndFinishesOnce) {
    Timer timer;
    std::vector<float> remain, elapsed;
    int finished = 0;
    // Started before anyone subscribes, so the lists begin with the first frame and hold no entry
    // for the full 1.0.
    timer.Start(1.0f);
    auto a = timer.RemainTimeAsObservable().Subscribe([&](const float& v) { remain.push_back(v); });
    auto b = timer.ElapsedTimeAsObservable().Subscribe([&](const float& v) { elapsed.push_back(v); });
    auto c = timer.FinishedAsObservable().Subscribe([&](const Unit&) { ++finished; });
    for (int frame = 1; frame <= 5; ++frame) {
        driver.Step();
        EXPECT_EQ(finished, frame >= 4 ? 1 : 0) << frame;
    }
    // Published values are clamped: frame 4 reaches 1.0 and frame 5 repeats the end values. The
    // getters below are not clamped, as the count runs on to 1.25 and leaves -0.25, although the
    // timer no longer reports playing.
    EXPECT_EQ(remain, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.0f}));
    EXPECT_EQ(elapsed.back(), 1.0f);
    EXPECT_EQ(timer.GetElapsedTime(), 1.25f);
    EXPECT_EQ(timer.GetRemainTime(), -0.25f);
    EXPECT_FALSE(timer.IsPlaying());
    EXPECT_EQ(timer.CurrentFinishTime(), 1.0f);
}

TEST_F(Watching, TimerStartPublishesFalseThenTrueAndItsSignals) {
    Timer timer;
    std::vector<std::string> seen;
    auto a = timer.IsPlayingAsObservable().Subscribe([&](const bool& p) { seen.push_back(p ? "true" : "false"); });
    auto b = timer.StartedAsObservable().Subscribe([&](const Unit&) { seen.push_back("started"); });
    auto c = timer.PausedTimeAsObservable().Subscribe([&](const float& t) { seen.push_back("paused " + std::to_string(t)); });
    auto d = timer.ResumedAsObservable().Subscribe([&](const Unit&) { seen.push_back("resumed"); });
    auto e = timer.StoppedTimeAsObservable().Subscribe([&](const float& t) { seen.push_back("stopped " + std::to_string(t)); });
    timer.Start(2.0f);
    driver.Step();
    timer.Pause();
    timer.Resume();
    timer.Stop();
    // The order is part of the contract: Start sets the flag before its signal, while Pause,
    // Resume and Stop send their signal first and change the flag afterwards. The times carry six
    // decimals because of std::to_string.
    EXPECT_EQ(seen, (std::vector<std::string>{"false", "true", "started", "paused 0.250000", "false", "resumed", "true",
                                              "stopped 0.250000", "false"}));
}

TEST_F(Watching, AZeroOrNegativeTimerFinishesAtOnce) {
    for (float t : {0.0f, -1.0f}) {
        Timer timer;
        int finished = 0;
        auto s = timer.FinishedAsObservable().Subscribe([&](const Unit&) { ++finished; });
        timer.Start(t);
        // No frame has run yet: Start itself sends the finish signal, once, for 0 as well as for
        // -1.
        EXPECT_EQ(finished, 1) << t;
    }
}

TEST_F(Watching, DecreasingBelowTheElapsedTimeFinishesAtTheNextDuration) {
    Timer timer;
    int finished = 0;
    timer.Start(10.0f);
    auto s = timer.FinishedAsObservable().Subscribe([&](const Unit&) { ++finished; });
    driver.Step(2);
    timer.Pause();
    // After two frames 0.5 has elapsed, and the finish time drops to 10 - 9.75 = 0.25. It is
    // already passed, yet nothing fires while paused; the first frame after Resume triggers it.
    timer.DecreaseTime(9.75f);
    driver.Step(2);
    EXPECT_EQ(finished, 0);
    timer.Resume();
    driver.Step();
    EXPECT_EQ(finished, 1);
    // Adjusting still works after the finish and moves the finish time itself: 0.25 + 5 = 5.25.
    timer.IncreaseTime(5.0f);
    EXPECT_EQ(timer.CurrentFinishTime(), 5.25f);
}
