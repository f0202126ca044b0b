#pragma once
#include "kits/reactive/IFilter.h"
#include "platform/core/Errors.h"

namespace ReactiveExtras::Extensions {

class IObservableExtensions {
public:
    // An absent filter in the list raises ArgumentNullError("filters").
    // Folds the filters from index 0 up, so filters[0] sees the raw values first; an empty
    // list returns the stream itself.
    template <class T>
    static Platform::Rx::Observable<T> ApplyInputFilters(Platform::Rx::Observable<T> observable, const Filters::FilterList<T>& filters) {
        for (const auto& f : filters) observable = Require(f)->InputFilter(observable);
        return observable;
    }
    template <class T>
    static Platform::Rx::Observable<T> ApplyOutputFilters(Platform::Rx::Observable<T> observable, const Filters::FilterList<T>& filters) {
        for (const auto& f : filters) observable = Require(f)->OutputFilter(observable);
        return observable;
    }

private:
    template <class F>
    static const F& Require(const F& filter) {
        if (!filter) throw Platform::ArgumentNullError("filters");
        return filter;
    }
};

}  // namespace ReactiveExtras::Extensions
