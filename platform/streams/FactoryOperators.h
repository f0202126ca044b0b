/*
 * Builds streams from a value, an error, a factory or a range. Apart from Defer, whose made stream
 * sets its own pace, they finish their work inside Subscribe, so the handle returned has nothing
 * left to cancel. Arguments are captured when the function is called and reused for every
 * subscription.
 */
#pragma once
// Factories: Return, Empty, Never, Throw, Defer, FromSequence.
// Defines operators declared in Observable.h; included from there through Operators.h.
#include <iterator>
#include <string>

#include "platform/streams/Equality.h"
#include "platform/streams/MainThreadScheduler.h"
#include "platform/streams/OperatorSupport.h"

namespace Platform::Rx {

template <class T>
Observable<std::decay_t<T>> Return(T&& value) {
    using V = std::decay_t<T>;
    // The value is stored decayed: Return("abc") gives a stream of const char*, which keeps the
    // pointer and not the text.
    return Observable<V>::Create([v = V(std::forward<T>(value))](ObserverPtr<V> o) {
        o->OnNext(v);
        o->OnCompleted();
        return Disposable::Empty();
    });
}

template <class T>
Observable<T> Empty() {
    return Observable<T>::Create([](ObserverPtr<T> o) {
        o->OnCompleted();
        return Disposable::Empty();
    });
}

template <class T>
Observable<T> Never() {
    return Observable<T>::Create([](ObserverPtr<T>) { return Disposable::Empty(); });
}

template <class T>
Observable<T> Throw(Error error) {
    // Raised to the caller at once, not sent through the stream.
    if (!error) throw ArgumentNullError("error");
    return Observable<T>::Create([error](ObserverPtr<T> o) {
        o->OnError(error);
        return Disposable::Empty();
    });
}

template <class F>
auto Defer(F&& factory) -> std::invoke_result_t<F&> {
    using O = std::invoke_result_t<F&>;
    static_assert(Detail::IsObservable<O>::value, "Defer needs a factory that returns an Observable");
    using T = typename Detail::IsObservable<O>::Inner;
    std::function<O()> f(std::forward<F>(factory));
    Detail::RequireFunction(f, "observableFactory");
    return O::Create([f](ObserverPtr<T> o) -> DisposablePtr {
        O made;
        try {
            made = f();
            // Caught just below, so a missing stream reaches the observer as OnError, like an
            // exception from the factory.
            if (!made) throw InvalidOperationError("The stream factory returned no stream.");
        } catch (...) {
            o->OnError(std::current_exception());
            return Disposable::Empty();
        }
        // Outside the try, so an exception from Subscribe is not turned into OnError here.
        return made.Subscribe(o);
    });
}

template <class Range>
auto FromSequence(const Range& values) -> Observable<std::decay_t<decltype(*std::begin(values))>> {
    using T = std::decay_t<decltype(*std::begin(values))>;
    // Copied once at the call: later changes to `values` have no effect, and an empty range just
    // completes.
    auto items = std::make_shared<const std::vector<T>>(std::begin(values), std::end(values));
    return Observable<T>::Create([items](ObserverPtr<T> o) {
        auto cancelled = std::make_shared<BooleanDisposable>();
        for (const T& v : *items) {
            if (cancelled->IsDisposed()) return DisposablePtr(cancelled);
            o->OnNext(v);
        }
        o->OnCompleted();
        return DisposablePtr(cancelled);
    });
}

}  // namespace Platform::Rx
