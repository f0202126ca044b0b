#pragma once

namespace ReactiveExtras::Converters {

// Bridges an element value (T1) and a model value (T2).
template <class T1, class T2>
class IConverter {
public:
    virtual ~IConverter() = default;
    // Model value to element value.
    virtual T1 From(const T2& value) = 0;
    // Element value to model value.
    virtual T2 From(const T1& value) = 0;
};

}  // namespace ReactiveExtras::Converters
