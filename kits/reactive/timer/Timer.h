#pragma once
// A countdown on a stopwatch: Start(t) restarts the watch with t seconds to go. The timer
// never stops its watch itself: past the finish the watch counts on, IsPlaying() turns
// false, the elapsed stream stays at the finish time, the remaining one at 0, and
// FinishedAsObservable has fired once for each subscription. The elapsed, remaining and
// finished streams read the finish time as each value passes, so IncreaseTime and
// DecreaseTime apply from the next value on.
#include <memory>

#include "kits/reactive/timer/IScheduler.h"
#include "kits/reactive/timer/ITimer.h"
#include "kits/reactive/timer/ITimeWatch.h"
#include "platform/streams/Subject.h"

namespace Kestrelvane::Timer {

class Timer : public ITimer {
public:
    // Over a new watch on the engine's scaled frame time.
    Timer();
    // Over a new watch on `scheduler`.
    explicit Timer(std::shared_ptr<IScheduler> scheduler);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void Start(float timeSeconds) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;

    Platform::Rx::Observable<float> TimeAsObservable() const override;
    Platform::Rx::Observable<Platform::Rx::Unit> StartedAsObservable() const override { return _startedSubject->AsObservable(); }
    Platform::Rx::Observable<float> StoppedTimeAsObservable() const override { return _stoppedTimeSubject->AsObservable(); }
    Platform::Rx::Observable<float> PausedTimeAsObservable() const override { return _pausedTimeSubject->AsObservable(); }
    Platform::Rx::Observable<Platform::Rx::Unit> ResumedAsObservable() const override { return _resumedSubject->AsObservable(); }
    Platform::Rx::Observable<Platform::Rx::Unit> FinishedAsObservable() const override;
    Platform::Rx::Observable<float> RemainTimeAsObservable() const override;
    Platform::Rx::Observable<float> ElapsedTimeAsObservable() const override;
    Platform::Rx::Observable<bool> IsPlayingAsObservable() const override;

    float CurrentFinishTime() const override { return *_finishTime; }
    // Playing and still short of the finish time.
    bool IsPlaying() const override;
    // Not clamped: negative after the finish.
    float GetRemainTime() const;
    // Not capped: grows on after the finish.
    float GetElapsedTime() const;
    void IncreaseTime(float time) { *_finishTime += time; }
    void DecreaseTime(float time) { *_finishTime -= time; }

private:
    explicit Timer(std::unique_ptr<ITimeWatch> timeWatch);

    std::shared_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> _startedSubject;
    std::shared_ptr<Platform::Rx::Subject<float>> _stoppedTimeSubject;
    std::shared_ptr<Platform::Rx::Subject<float>> _pausedTimeSubject;
    std::shared_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> _resumedSubject;
    std::unique_ptr<ITimeWatch> _timeWatch;
    // Shared with the streams built on it, which may outlive the timer.
    std::shared_ptr<float> _finishTime;
};

}  // namespace Kestrelvane::Timer
