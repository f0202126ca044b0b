#pragma once
#include <memory>
#include <vector>

#include "platform/streams/Observable.h"

namespace ReactiveExtras::Filters {

// Shapes the timing of a binding's values: InputFilter on the model-to-element direction,
// OutputFilter on the element-to-model one.
template <class T>
class IFilter {
public:
    virtual ~IFilter() = default;
    virtual Platform::Rx::Observable<T> InputFilter(Platform::Rx::Observable<T> inputStream) = 0;
    virtual Platform::Rx::Observable<T> OutputFilter(Platform::Rx::Observable<T> outputStream) = 0;
};

// The filters of one binding, in order: filters[0] is the innermost stage.
template <class T>
using FilterList = std::vector<std::shared_ptr<IFilter<T>>>;

}  // namespace ReactiveExtras::Filters
