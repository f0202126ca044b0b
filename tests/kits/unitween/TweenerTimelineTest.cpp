#include <gtest/gtest.h>

#include "kits/unitween/Easing.h"
#include "kits/unitween/PausableScheduler.h"
#include "kits/unitween/TimeScheduler.h"
#include "kits/unitween/Tweener.h"
#include "TweenRecorder.h"

using namespace Kestrelvane::UniTween;
using UniTweenTest::TweenFixture;
using Lines = std::vector<std::string>;

namespace {

// Finishes at once; its position is the time it is asked about.
struct InstantShape final : ITween {
    float CalculateFinishTime(float) const override { return 0.0f; }
    float CalculatePosition(float time, float) const override { return time; }
};

}  // namespace

TEST_F(TweenFixture, OneSecondOnTheDefaultClockSendsEveryFrameAndFinishesAfterTheTie) {
    auto stream = Tweener::Play(Easing::Linear(1.0f));
    Step();  // cold: nothing runs until subscribed
    auto s = Record(stream);
    Step(6);
    // Elapsed 1 equals the finish time, so the run goes one more frame and repeats the end.
    EXPECT_EQ(frames, (Lines{"", "0", "0.25", "0.5", "0.75", "1", "1 done", ""}));
}

TEST_F(TweenFixture, ScaledAndUnscaledClocks) {
    engine.SetTimeScale(0.5f);
    auto scaled = Record(Tweener::Play(Easing::Linear(1.0f)));
    Note("|");
    auto unscaled = Record(Tweener::Play(Easing::Linear(1.0f), std::make_shared<UnscaledTimeScheduler>()));
    Step(5);
    EXPECT_EQ(frames, (Lines{"0 | 0", "0.125 0.25", "0.25 0.5", "0.375 0.75", "0.5 1", "0.625 1 done"}));

    engine.SetTimeScale(0.0f);
    frames = {""};
    Step(3);
    EXPECT_EQ(frames, (Lines{"", "0.625", "0.625", "0.625"}));  // frozen time: no progress, no end
}

TEST_F(TweenFixture, PausableClockHoldsTheRunAndResumesWhereItStood) {
    auto clock = std::make_shared<PausableScheduler>();
    Step();  // the clock starts at 0 when made, not at engine start
    clock = std::make_shared<PausableScheduler>();
    EXPECT_EQ(clock->Now(), 0.0f);
    auto s = Record(Tweener::Play(Easing::Linear(1.0f), clock));
    Step(2);
    clock->Pause();
    clock->Pause();  // a second pause keeps the first frozen value
    Step(2);
    EXPECT_EQ(clock->Now(), 0.5f);
    EXPECT_TRUE(clock->Paused());
    clock->Resume();
    clock->Resume();
    Step(3);
    EXPECT_EQ(frames, (Lines{"", "0", "0.25", "0.5", "", "", "0.75", "1", "1 done"}));
}

TEST_F(TweenFixture, UnscaledPausableClockIgnoresTheTimeScale) {
    engine.SetTimeScale(0.0f);
    auto clock = std::make_shared<PausableUnscaledScheduler>();
    auto s = Record(Tweener::Play(Easing::Linear(0.5f), clock));
    Step(3);
    EXPECT_EQ(frames, (Lines{"0", "0.5", "1", "1 done"}));
}

TEST_F(TweenFixture, DisposingSendsOnlyCompletionAtTheNextFrame) {
    auto s = Record(Tweener::Play(Easing::Linear(1.0f)));
    Step();
    s->Dispose();
    Step(2);
    EXPECT_EQ(frames, (Lines{"0", "0.25", "done", ""}));
    EXPECT_EQ(engine.Runner(Platform::RunnerKind::Update).Count(), 0u);
}

TEST_F(TweenFixture, CancelledWhilePausedSendsOneMoreValueAfterResuming) {
    auto clock = std::make_shared<PausableScheduler>();
    auto s = Record(Tweener::Play(Easing::Linear(1.0f), clock));
    Step();
    clock->Pause();
    Step();
    s->Dispose();
    Step();
    clock->Resume();
    Step(2);
    EXPECT_EQ(frames, (Lines{"0", "0.25", "", "", "0.5", "done"}));
}

TEST_F(TweenFixture, TwoSubscriptionsAreIndependentRuns) {
    auto stream = Tweener::Play(Easing::Linear(1.0f));
    auto a = Record(stream);
    Step(2);
    Note("|");
    auto b = Record(stream);
    Step();
    EXPECT_EQ(frames, (Lines{"0", "0.25", "0.5 | 0", "0.75 0.25"}));
}

TEST_F(TweenFixture, ZeroFinishTimeNeverCompletesInsideSubscribe) {
    auto object = Platform::SceneObject::Create("hook");
    auto* hook = object->AddComponent<UniTweenTest::UpdateHook>();
    Platform::Rx::DisposablePtr s;
    hook->onUpdate = [&] { s = Record(Tweener::Play(std::make_shared<InstantShape>())); };
    Step(3);
    // Subscribed in the first frame's update: the runner steps it in that same frame at
    // elapsed 0, then completes with the finish position on the frame after.
    EXPECT_EQ(frames, (Lines{"", "0 0", "0 done", ""}));
}

TEST_F(TweenFixture, SleepSendsAUnitEveryFrameUntilPastItsDuration) {
    auto unitText = [](const Platform::Rx::Unit&) { return std::string("u"); };
    auto s = Record(Tweener::Sleep(0.5f), unitText);
    Step(4);
    EXPECT_EQ(frames, (Lines{"u", "u", "u", "u done", ""}));

    frames = {""};
    auto z = Record(Tweener::Sleep(0.0f), unitText);
    Step(2);
    EXPECT_EQ(frames, (Lines{"u", "u done", ""}));

    frames = {""};
    auto v = Record(Tweener::Sleep(0.25f, 7.0f));
    Step(2);
    EXPECT_EQ(frames, (Lines{"7", "7", "7 done"}));
}

TEST_F(TweenFixture, SleepAfterAStreamHoldsItsLastValue) {
    auto s = Record(Tweener::Sleep(Tweener::Play(0.0f, 2.0f, Easing::Linear(0.5f)), 0.25f));
    Step(5);
    // The hold starts when the tween completes, in the frame that sent its final value.
    EXPECT_EQ(frames, (Lines{"0", "1", "2", "2 2", "2", "2 done"}));
}
