#pragma once
// Lets at most one value a period through, the last one of the period, at the period's end
// (the platform's sample operator, on scaled game time). SampleRate is read when the filter
// is applied, that is when a binding is built; each application has a timer of its own.
#include "kits/reactive/IFilter.h"
#include "platform/streams/Duration.h"

namespace ReactiveExtras::Filters {

template <class T>
class SampleFilter : public IFilter<T> {
public:
    explicit SampleFilter(Platform::Rx::Duration sampleRate) : SampleRate(sampleRate) {}

    /// The period in scaled seconds; 0 or less samples every frame.
    Platform::Rx::Duration SampleRate;

    Platform::Rx::Observable<T> InputFilter(Platform::Rx::Observable<T> inputStream) override { return inputStream.Sample(SampleRate); }
    Platform::Rx::Observable<T> OutputFilter(Platform::Rx::Observable<T> outputStream) override {
        return outputStream.Sample(SampleRate);
    }
};

}  // namespace ReactiveExtras::Filters
