/*
 * Sets out what a countdown offers its callers: control calls, a stream for each kind of event,
 * and the running time in raw, elapsed and remaining form. Timer implements it over an ITimeWatch.
 */
#pragma once
#include "platform/streams/Observable.h"

namespace Kestrelvane::Timer {

class ITimer {
public:
    virtual ~ITimer() = default;
    virtual void Start(float timeSeconds) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual Platform::Rx::Observable<float> TimeAsObservable() const = 0;
    virtual Platform::Rx::Observable<Platform::Rx::Unit> StartedAsObservable() const = 0;
    // Timer sends the watch's raw time here at Stop, so the value can exceed the finish time.
    virtual Platform::Rx::Observable<float> StoppedTimeAsObservable() const = 0;
    virtual Platform::Rx::Observable<float> PausedTimeAsObservable() const = 0;
    virtual Platform::Rx::Observable<Platform::Rx::Unit> ResumedAsObservable() const = 0;
    virtual Platform::Rx::Observable<Platform::Rx::Unit> FinishedAsObservable() const = 0;
    virtual Platform::Rx::Observable<float> RemainTimeAsObservable() const = 0;
    virtual Platform::Rx::Observable<float> ElapsedTimeAsObservable() const = 0;
    virtual Platform::Rx::Observable<bool> IsPlayingAsObservable() const = 0;
    virtual float CurrentFinishTime() const = 0;
    virtual bool IsPlaying() const = 0;
};

}  // namespace Kestrelvane::Timer
