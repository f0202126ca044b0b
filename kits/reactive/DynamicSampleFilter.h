#pragma once
// A sample filter whose period can change: every subscriber samples on an interval of the
// SampleRate property's current period, and a new period drops every running timer and
// starts one of the new period (the next tick one full period after the change). Dispose
// ends the property: later changes no longer restart the timers, running ones keep going.
#include <cstdint>
#include <memory>

#include "kits/reactive/IFilter.h"
#include "platform/streams/FrameStreams.h"
#include "platform/streams/ReactiveProperty.h"

namespace ReactiveExtras::Filters {

template <class T>
class DynamicSampleFilter : public IFilter<T>, public Platform::Rx::IDisposable {
public:
    explicit DynamicSampleFilter(Platform::Rx::Duration sampleRate)
        : SampleRate(std::make_shared<Platform::Rx::ReactiveProperty<Platform::Rx::Duration>>(sampleRate)) {
        _sampleRateObservable = SampleRate->AsObservable()
                                    .Select([](const Platform::Rx::Duration& d) { return Platform::Rx::Interval(d); })
                                    .Switch();
    }

    Platform::Rx::Observable<T> InputFilter(Platform::Rx::Observable<T> inputStream) override {
        return inputStream.Sample(_sampleRateObservable);
    }
    Platform::Rx::Observable<T> OutputFilter(Platform::Rx::Observable<T> outputStream) override {
        return outputStream.Sample(_sampleRateObservable);
    }
    // Disposes whichever property SampleRate holds now.
    void Dispose() override {
        if (SampleRate) SampleRate->Dispose();
    }

private:
    // Built once on the property made by the constructor.
    Platform::Rx::Observable<std::int64_t> _sampleRateObservable;

public:
    /// The period in scaled seconds; change its value to re-time the ticks.
    std::shared_ptr<Platform::Rx::ReactiveProperty<Platform::Rx::Duration>> SampleRate;
};

}  // namespace ReactiveExtras::Filters
