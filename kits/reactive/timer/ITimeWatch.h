/*
 * Sets out what a stopwatch offers: control calls, plus its time and playing flag, both readable
 * at any moment or followed as streams; Timer counts on one.
 */
#pragma once
#include "platform/streams/Observable.h"

namespace Kestrelvane::Timer {

class ITimeWatch {
public:
    virtual ~ITimeWatch() = default;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual void Resume() = 0;
    virtual void Pause() = 0;
    virtual bool IsPlaying() const = 0;
    // Seconds counted since the last Start.
    virtual float Time() const = 0;
    virtual Platform::Rx::Observable<float> TimeAsObservable() const = 0;
    virtual Platform::Rx::Observable<bool> IsPlayingAsObservable() const = 0;
};

}  // namespace Kestrelvane::Timer
