#pragma once
// A stopwatch that adds up frame durations while it plays. Start restarts the count from 0
// (published at once), Pause drops the durations that arrive until Resume, Stop ends the
// count and keeps the time. Every write of the playing flag is published, an unchanged one
// too; new subscribers get only later values. It is tied to nothing: a started watch counts
// until it is stopped (or destroyed).
#include <memory>

#include "kits/reactive/SubjectProperty.h"
#include "kits/reactive/timer/IScheduler.h"
#include "kits/reactive/timer/ITimeWatch.h"

namespace Kestrelvane::Timer {

class TimeWatch : public ITimeWatch {
public:
    // Durations: the engine's scaled frame duration, read on every frame's tick.
    TimeWatch();
    // Durations: scheduler->Delta(), read on every frame's tick.
    explicit TimeWatch(std::shared_ptr<IScheduler> scheduler);
    // Durations: the values of the stream.
    explicit TimeWatch(Platform::Rx::Observable<float> oscillatorObservable);
    ~TimeWatch() override;
    TimeWatch(const TimeWatch&) = delete;
    TimeWatch& operator=(const TimeWatch&) = delete;

    void Start() override;
    void Stop() override;
    void Resume() override;
    void Pause() override;
    bool IsPlaying() const override { return _isPlayingProperty->Value(); }
    float Time() const override { return TimeProperty()->Value(); }
    Platform::Rx::Observable<float> TimeAsObservable() const override { return TimeProperty()->AsObservable(); }
    Platform::Rx::Observable<bool> IsPlayingAsObservable() const override { return _isPlayingProperty->AsObservable(); }

private:
    const std::shared_ptr<ReactiveExtras::SubjectProperty<float>>& TimeProperty() const { return _timeProperty; }
    const Platform::Rx::Observable<float>& OscillatorObservable() const { return _oscillatorObservable; }

    std::shared_ptr<ReactiveExtras::SubjectProperty<bool>> _isPlayingProperty;
    std::shared_ptr<ReactiveExtras::SubjectProperty<float>> _timeProperty;
    Platform::Rx::Observable<float> _oscillatorObservable;
    Platform::Rx::DisposablePtr Subscription;
};

}  // namespace Kestrelvane::Timer
