#pragma once
// When the timed operators run: on the main thread, in scaled game time, tested once per
// frame in the engine's timer phase. Work due at time t runs on the first frame whose scaled
// time is at or after t; a period counts from the frame of the previous tick, so ticks never
// bunch up after a long frame; a time scale of 0 stops them. A duration of 0 or less means
// "on the next frame" (every frame for a period), never inside the call that asked.
// Each call needs a running engine (InvalidOperationError otherwise); a NaN duration raises
// ArgumentOutOfRangeError.
#include <functional>

#include "platform/core/FrameRunner.h"
#include "platform/streams/Disposable.h"
#include "platform/streams/Duration.h"

namespace Platform::Rx {

class MainThreadScheduler {
public:
    // The engine's scaled time in seconds.
    static double Now();
    static DisposablePtr Schedule(Duration dueTime, std::function<void()> action);
    static DisposablePtr SchedulePeriodic(Duration period, std::function<void()> action);
    // Runs `action` at the end of this frame (of the next one when this frame's end-of-frame
    // runner has already run).
    static DisposablePtr ScheduleEndOfFrame(std::function<void()> action);
    // Runs `action` at every run of the given runner in a later frame than this one, until disposed.
    static DisposablePtr EveryRun(RunnerKind kind, std::function<void()> action);
};

}  // namespace Platform::Rx
