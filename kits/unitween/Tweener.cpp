/*
 * Runs tweens and waits as streams that advance frame by frame. A run fixes its start time at
 * subscription and has a first value ready at once; after that a step function reads the clock,
 * sends a value and returns true to be called again, or false once it has completed. Pause and
 * cancellation are tested before each step's value. The shape for a middle leg, which joins two
 * tweens at matching speeds, is chosen here too.
 */
#include "kits/unitween/Tweener.h"

#include <cmath>

#include "kits/reactive/ObservableEx.h"
#include "kits/unitween/TimeScheduler.h"

namespace Kestrelvane::UniTween {

using Platform::CancellationToken;
using Platform::Rx::ObserverPtr;
using Platform::Rx::Unit;
using ReactiveExtras::FrameIterator;
using ReactiveExtras::ObservableEx;

namespace {

// The cancellation test comes first and again after every step that sent a value; a step
// that waited on a paused clock comes back to the pause test only, so a run cancelled while
// paused still sends one value after resuming.
struct RunState {
    bool waitingForResume = false;

    // True when the step should stop here: cancelled (completion sent) or still paused.
    bool Gate(const IScheduler& scheduler, const CancellationToken& token, bool& finished, auto&& complete) {
        if (!waitingForResume && token.IsCancellationRequested()) {
            complete();
            finished = true;
            return true;
        }
        if (scheduler.Paused()) {
            waitingForResume = true;
            return true;
        }
        waitingForResume = false;
        return false;
    }
};

FrameIterator TweenCoroutine(ITweenPtr tween, float start, float distance, SchedulerPtr scheduler,
                             ObserverPtr<float> observer, CancellationToken token) {
    return [tween, start, distance, scheduler, observer, token, state = RunState{}]() mutable {
        bool finished = false;
        // A pause leaves finished false, so the step returns true and is called again; a cancelled
        // run returns false after its completion was sent.
        if (state.Gate(*scheduler, token, finished, [&] { observer->OnCompleted(); })) return !finished;
        // No time is subtracted for a pause; elapsed is whatever the clock itself moved on since
        // the start.
        float elapsed = scheduler->Now() - start;
        float finishTime = tween->CalculateFinishTime(distance);
        if (elapsed > finishTime) {
            // A late frame still lands on the exact end: with a finish of 1 and elapsed at 1.03,
            // the position is taken at 1. When elapsed equals the finish, an ordinary value goes
            // out and this branch waits for a later step.
            observer->OnNext(tween->CalculatePosition(tween->CalculateFinishTime(distance), distance));
            observer->OnCompleted();
            return false;
        }
        observer->OnNext(tween->CalculatePosition(elapsed, distance));
        return true;
    };
}

FrameIterator DelayCoroutine(float start, float duration, SchedulerPtr scheduler, ObserverPtr<Unit> observer,
                             CancellationToken token) {
    return [start, duration, scheduler, observer, token, state = RunState{}]() mutable {
        bool finished = false;
        if (state.Gate(*scheduler, token, finished, [&] { observer->OnCompleted(); })) return !finished;
        float elapsed = scheduler->Now() - start;
        // Sent before the duration test, so the finishing step sends a value too.
        observer->OnNext(Unit{});
        if (elapsed > duration) {
            observer->OnCompleted();
            return false;
        }
        return true;
    };
}

}  // namespace

const SchedulerPtr& Tweener::DefaultScheduler() {
    static const SchedulerPtr scheduler = std::make_shared<TimeScheduler>();
    return scheduler;
}

Stream<float> Tweener::PlayInternal(ITweenPtr tween, float distance, SchedulerPtr scheduler) {
    // The start is read at subscription, so every subscription is a run of its own.
    return Platform::Rx::Defer([scheduler] { return Platform::Rx::Return(scheduler->Now()); })
        .ContinueWith([tween, distance, scheduler](const float& start) {
            // The initial value takes a fresh clock reading, so it is the position after whatever
            // time has passed since start.
            return ObservableEx::FromFrameIteratorWithInitialValue<float>(
                [tween, start, distance, scheduler](ObserverPtr<float> observer, CancellationToken token) {
                    return TweenCoroutine(tween, start, distance, scheduler, std::move(observer), std::move(token));
                },
                tween->CalculatePosition(scheduler->Now() - start, distance));
        });
}

Stream<Unit> Tweener::SleepInternal(float duration, SchedulerPtr scheduler) {
    return Platform::Rx::Defer([scheduler] { return Platform::Rx::Return(scheduler->Now()); })
        .ContinueWith([duration, scheduler](const float& start) {
            return ObservableEx::FromFrameIteratorWithInitialValue<Unit>(
                [start, duration, scheduler](ObserverPtr<Unit> observer, CancellationToken token) {
                    return DelayCoroutine(start, duration, scheduler, std::move(observer), std::move(token));
                },
                Unit{});
        });
}

ITweenPtr Tweener::MiddleLeg(const ITweenPtr& inTween, float d1, const ITweenPtr& outTween, float d2, float d3) {
    double vIn = TweenExtensions::CalculateFinishVelocity(inTween, d1).PerSecond;
    double vOut = TweenExtensions::CalculateStartVelocity(outTween, d3).PerSecond;
    // Nearly equal speeds would give an acceleration close to zero, which the acceleration shape
    // divides by, so their mean serves as a constant speed.
    if (std::fabs(vIn - vOut) < EQUAL_DELTA) return TweenMotion::Uniform(static_cast<float>((vIn + vOut) * 0.5));
    // From vOut^2 = vIn^2 + 2 a d2: speeds 2 and 4 over a distance of 3 give (16 - 4) / 6 = 2, and
    // the leg then takes (4 - 2) / 2 = 1 second.
    double a = (vOut * vOut - vIn * vIn) / static_cast<double>(2.0f * d2);
    return TweenMotion::Acceleration(static_cast<float>(a), static_cast<float>(vIn));
}

}  // namespace Kestrelvane::UniTween
