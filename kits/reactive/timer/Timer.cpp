/*
 * Combines a stopwatch with a finish time and derives the countdown's streams from the two.
 * Control calls go to the watch and are announced on the timer's subjects, while elapsed,
 * remaining and finished are computed from each time the watch publishes.
 */
#include "kits/reactive/timer/Timer.h"

#include <algorithm>

#include "kits/reactive/timer/TimeWatch.h"

namespace Kestrelvane::Timer {

using Platform::Rx::Observable;
using Platform::Rx::Unit;

Timer::Timer() : Timer(std::make_unique<TimeWatch>()) {}

Timer::Timer(std::shared_ptr<IScheduler> scheduler) : Timer(std::make_unique<TimeWatch>(std::move(scheduler))) {}

Timer::Timer(std::unique_ptr<ITimeWatch> timeWatch)
    : _startedSubject(std::make_shared<Platform::Rx::Subject<Unit>>()),
      _stoppedTimeSubject(std::make_shared<Platform::Rx::Subject<float>>()),
      _pausedTimeSubject(std::make_shared<Platform::Rx::Subject<float>>()),
      _resumedSubject(std::make_shared<Platform::Rx::Subject<Unit>>()),
      _timeWatch(std::move(timeWatch)),
      _finishTime(std::make_shared<float>(0.0f)) {}

void Timer::Start(float timeSeconds) {
    _timeWatch->Stop();
    *_finishTime = timeSeconds;
    // The finish time must be set by now, as the watch publishes 0 at once: on a restart from 5 to
    // 3 seconds the remaining stream then shows 3, not 5.
    _timeWatch->Start();
    _startedSubject->OnNext(Unit{});
}

void Timer::Stop() {
    _stoppedTimeSubject->OnNext(_timeWatch->Time());
    _timeWatch->Stop();
}

void Timer::Pause() {
    _pausedTimeSubject->OnNext(_timeWatch->Time());
    _timeWatch->Pause();
}

void Timer::Resume() {
    _resumedSubject->OnNext(Unit{});
    _timeWatch->Resume();
}

Observable<float> Timer::TimeAsObservable() const { return _timeWatch->TimeAsObservable(); }

Observable<float> Timer::ElapsedTimeAsObservable() const {
    auto finish = _finishTime;
    return _timeWatch->TimeAsObservable().Select([finish](const float& t) { return std::min(t, *finish); });
}

Observable<float> Timer::RemainTimeAsObservable() const {
    auto finish = _finishTime;
    return _timeWatch->TimeAsObservable().Select([finish](const float& t) { return std::max(*finish - t, 0.0f); });
}

Observable<Unit> Timer::FinishedAsObservable() const {
    auto finish = _finishTime;
    // Elapsed is capped at the finish, so with a finish of 3 a time of 3.02 arrives as 3 and
    // passes. Take(1) then ends the subscription, so a later Start needs a new one.
    return ElapsedTimeAsObservable().Where([finish](const float& e) { return e >= *finish; }).Take(1).AsUnitObservable();
}

// Follows the watch's flag alone, so unlike IsPlaying() it does not turn false at the finish.
Observable<bool> Timer::IsPlayingAsObservable() const { return _timeWatch->IsPlayingAsObservable(); }

bool Timer::IsPlaying() const { return _timeWatch->IsPlaying() && _timeWatch->Time() < *_finishTime; }

float Timer::GetRemainTime() const { return *_finishTime - _timeWatch->Time(); }

float Timer::GetElapsedTime() const { return _timeWatch->Time(); }

}  // namespace Kestrelvane::Timer
