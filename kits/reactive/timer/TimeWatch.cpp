/*
 * Counts time by turning a stream of frame durations into a running sum. A scheduler is first
 * reduced to such a stream; Start then builds the chain that filters and adds the durations into
 * the time property, while Pause and Resume merely flip the flag the filter reads.
 */
#include "kits/reactive/timer/TimeWatch.h"

#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/streams/FrameStreams.h"

namespace Kestrelvane::Timer {

float TimeScheduler::Delta() const { return Platform::Time::Delta(); }
float UnscaledTimeScheduler::Delta() const { return Platform::Time::UnscaledDelta(); }

namespace {

Platform::Rx::Observable<float> Durations(std::shared_ptr<IScheduler> scheduler) {
    // Checked at construction; otherwise a null scheduler would only show on a later tick, inside
    // the stream.
    if (!scheduler) throw Platform::ArgumentNullError("scheduler");
    return Platform::Rx::EveryUpdate().Select([scheduler](const std::int64_t&) { return scheduler->Delta(); });
}

}  // namespace

TimeWatch::TimeWatch() : TimeWatch(std::make_shared<TimeScheduler>()) {}

TimeWatch::TimeWatch(std::shared_ptr<IScheduler> scheduler) : TimeWatch(Durations(std::move(scheduler))) {}

TimeWatch::TimeWatch(Platform::Rx::Observable<float> oscillatorObservable)
    : _isPlayingProperty(std::make_shared<ReactiveExtras::SubjectProperty<bool>>()),
      _timeProperty(std::make_shared<ReactiveExtras::SubjectProperty<float>>()),
      _oscillatorObservable(std::move(oscillatorObservable)) {
    // The parameter has been moved from by now, so the member is tested.
    if (!_oscillatorObservable) throw Platform::ArgumentNullError("oscillatorObservable");
}

TimeWatch::~TimeWatch() {
    if (Subscription) Subscription->Dispose();
}

void TimeWatch::Start() {
    // A previous count never goes on beside the new one; a paused one keeps its flag.
    if (IsPlaying())
        Stop();
    else if (Subscription)
        Subscription->Dispose();
    // Raised before subscribing, since the starting 0 has to pass the filter; with the flag still
    // false it would be dropped.
    _isPlayingProperty->SetValue(true);
    auto playing = _isPlayingProperty;
    // The filter stands before the sum, so durations that arrive during a pause never enter it: 0,
    // 0.02, 0.02 (paused), 0.03 publishes 0, 0.02, 0.05.
    Subscription = OscillatorObservable()
                       .StartWith(0.0f)
                       .Where([playing](const float&) { return playing->Value(); })
                       .Scan([](const float& sum, const float& delta) { return sum + delta; })
                       .Subscribe(std::static_pointer_cast<Platform::Rx::IObserver<float>>(TimeProperty()));
}

void TimeWatch::Stop() {
    _isPlayingProperty->SetValue(false);
    if (Subscription) Subscription->Dispose();
}

void TimeWatch::Pause() { _isPlayingProperty->SetValue(false); }

void TimeWatch::Resume() { _isPlayingProperty->SetValue(true); }

}  // namespace Kestrelvane::Timer
