/*
 * Checks streams driven by a step function that the engine's runners call once per frame until it
 * returns false. Subscribing sends the initial value first, then calls the factory and registers
 * the step, so a failure early in that order leaves the later stages untouched. Disposal reaches
 * the iterator through a cancellation token, which it must look at itself. The tests share one log
 * for steps and received values, so the order between the two is checked as well.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "kits/reactive/ObservableEx.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace ReactiveExtras;
using Platform::CancellationToken;
using Platform::RunnerKind;
using Platform::Rx::ObserverPtr;

namespace {

struct Fixture : ::testing::Test {
    Platform::Engine engine;
    Platform::FixedStepDriver driver{engine, 0.25};
    std::vector<std::string> log;

    // Sends 1, 2, 3 on its first three steps, then completes; completes early once cancelled.
    FrameIteratorFactory<int> Counter(int* factoryCalls = nullptr) {
        // The factory runs once per subscription and each call makes a new count. The count sits
        // behind a shared_ptr so that copies of the step function advance the same number.
        return [this, factoryCalls](ObserverPtr<int> o, CancellationToken token) -> FrameIterator {
            if (factoryCalls) ++*factoryCalls;
            auto n = std::make_shared<int>(0);
            return [this, o, token, n] {
                log.push_back("step");
                // Checked before the count moves, so a cancelled iterator sends no further value,
                // only its completion. Returning false is what takes the step off the runner.
                if (token.IsCancellationRequested()) {
                    log.push_back("saw cancel");
                    o->OnCompleted();
                    return false;
                }
                // Completion takes a step of its own: the fourth call sends no value.
                if (++*n > 3) {
                    o->OnCompleted();
                    return false;
                }
                o->OnNext(*n);
                return true;
            };
        };
    }

    Platform::Rx::DisposablePtr Watch(const Platform::Rx::Observable<int>& s) {
        return s.Subscribe([this](const int& v) { log.push_back(std::to_string(v)); },
                           [this](const Platform::Rx::Error&) { log.push_back("error"); },
                           [this] { log.push_back("done"); });
    }
};

}  // namespace

TEST_F(Fixture, InitialValueAtOnceThenOneStepPerFrame) {
    auto stream = ObservableEx::FromFrameIteratorWithInitialValue<int>(Counter(), 0);
    EXPECT_TRUE(log.empty());  // cold
    auto s = Watch(stream);
    EXPECT_EQ(log, (std::vector<std::string>{"0"}));
    driver.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"0", "step", "1"}));
    // Two frames send 2 and 3, the third completes, and the fourth finds nothing left to run.
    driver.Step(4);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "step", "1", "step", "2", "step", "3", "step", "done"}));
    EXPECT_EQ(engine.Runner(RunnerKind::Update).Count(), 0u);
}

TEST_F(Fixture, EachKindUsesItsRunner) {
    for (RunnerKind kind : {RunnerKind::Update, RunnerKind::PhysicsStep, RunnerKind::EndOfFrame}) {
        auto s = ObservableEx::FromFrameIteratorWithInitialValue<int>(Counter(), 0, kind).Subscribe();
        // A count of one on the requested runner shows where the step was registered; each kind
        // has its own queue.
        EXPECT_EQ(engine.Runner(kind).Count(), 1u);
        engine.Runner(kind).Clear();
    }
}

TEST_F(Fixture, DisposingBeforeTheFirstStepStillStepsOnceWithTheTokenCancelled) {
    auto s = Watch(ObservableEx::FromFrameIteratorWithInitialValue<int>(Counter(), 0));
    // Dispose cancels the token but leaves the step registered, so the iterator gets one more call
    // in which to finish. The second frame adds no "step", because that call returned false.
    s->Dispose();
    driver.Step(2);
    // The completion the iterator sends after the disposal still reaches the subscriber.
    EXPECT_EQ(log, (std::vector<std::string>{"0", "step", "saw cancel", "done"}));
}

// The kind is looked at only after the initial value has gone out, so the subscriber sees 5 before
// Subscribe throws. A caller must not take the exception to mean that nothing was delivered.
TEST_F(Fixture, UnknownKindSendsTheInitialValueThenFailsWithoutCallingTheFactory) {
    int calls = 0;
    auto stream = ObservableEx::FromFrameIteratorWithInitialValue<int>(Counter(&calls), 5, static_cast<RunnerKind>(3));
    try {
        Watch(stream);
        FAIL() << "expected an argument error";
    } catch (const Platform::ArgumentError& e) {
        EXPECT_STREQ(e.what(), "Invalid FrameCountType:3");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"5"}));
    EXPECT_EQ(calls, 0);
}

TEST_F(Fixture, ASubscriberThatThrowsCancelsTheTokenAndTheRunnerDropsTheStep) {
    Platform::LogRecorder recorder;
    auto stream = ObservableEx::FromFrameIteratorWithInitialValue<int>(Counter(), 0);
    auto observer = Platform::Rx::Observer::Create<int>([this](const int& v) {
        log.push_back(std::to_string(v));
        // The initial 0 passes, so the exception comes from within a frame step and not from
        // Subscribe.
        if (v == 1) throw std::runtime_error("boom");
    });
    auto s = stream.Subscribe(observer);
    driver.Step(3);
    // Three frames ran but only one step was logged: the runner dropped the step after the
    // exception, and driver.Step itself did not throw.
    EXPECT_EQ(log, (std::vector<std::string>{"0", "step", "1"}));
    EXPECT_EQ(engine.Runner(RunnerKind::Update).Count(), 0u);
    EXPECT_TRUE(s->IsDisposed());
}

TEST_F(Fixture, AnInitialValueThatThrowsRegistersNothing) {
    int calls = 0;
    auto stream = ObservableEx::FromFrameIteratorWithInitialValue<int>(Counter(&calls), 0);
    auto observer = Platform::Rx::Observer::Create<int>([](const int&) { throw std::runtime_error("boom"); });
    // Here the exception does reach the caller, because the initial value is sent inside
    // Subscribe, before the factory is called.
    EXPECT_THROW(stream.Subscribe(observer), std::runtime_error);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.Runner(RunnerKind::Update).Count(), 0u);
}

// The first step runs inside Subscribe, so three more frames are enough for the values and the
// completion that take four in the frame form.
TEST_F(Fixture, RoutineFormStepsAtOnceThenEveryFrame) {
    auto s = Watch(ObservableEx::FromIteratorWithInitialValue<int>(Counter(), 0));
    EXPECT_EQ(log, (std::vector<std::string>{"0", "step", "1"}));
    driver.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "step", "1", "step", "2", "step", "3", "step", "done"}));
}
