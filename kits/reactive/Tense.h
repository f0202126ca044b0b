#pragma once
// A value travelling with the phase of its change: to be done now, about to happen, or done.
// The interfaces only join the platform's observer and stream types under one name; the
// form without a value type (`ITenseObserver<>`, `TenseSubject<>`) carries plain tenses.
#include <cstdint>
#include <utility>

#include "platform/streams/Observable.h"

namespace ReactiveExtras {

enum class Tense : std::int32_t { Do = 0, Will = 1, Did = 2 };

template <class T>
using TensePair = std::pair<T, Tense>;

namespace Detail {
template <class T>
struct TenseValue {
    using type = TensePair<T>;
};
template <>
struct TenseValue<void> {
    using type = Tense;
};
}  // namespace Detail

// What a tense stream of T carries: pairs of (value, tense), or plain tenses for T = void.
template <class T = void>
using TenseValueType = typename Detail::TenseValue<T>::type;

template <class T = void>
using ITenseObserver = Platform::Rx::IObserver<TenseValueType<T>>;
template <class T = void>
using ITenseObservable = Platform::Rx::IObservable<TenseValueType<T>>;

template <class T = void>
class ITenseSubject : public Platform::Rx::IObserver<TenseValueType<T>>,
                      public Platform::Rx::IObservable<TenseValueType<T>>,
                      public Platform::Rx::IDisposable {};

}  // namespace ReactiveExtras
