/*
 * Runs callbacks beside a stream without changing its values. Each notification first passes
 * through the matching callback in the sink and then goes downstream; the shorter forms fill the
 * unused callbacks with nullptr and reach the same sink.
 */
#pragma once
// Side effects: the forms of Do.
// Defines operators declared in Observable.h; included from there through Operators.h.
#include <iterator>
#include <string>

#include "platform/streams/Equality.h"
#include "platform/streams/MainThreadScheduler.h"
#include "platform/streams/OperatorSupport.h"

namespace Platform::Rx {

template <class T>
Observable<T> Observable<T>::Do(std::function<void(const T&)> onNext, std::function<void(const Error&)> onError,
                                std::function<void()> onCompleted) const {
    auto src = RequireSource();
    struct S final : Detail::Sink<T, T> {
        std::function<void(const T&)> next;
        std::function<void(const Error&)> err;
        std::function<void()> done;
        S(ObserverPtr<T> d, std::function<void(const T&)> n, std::function<void(const Error&)> e, std::function<void()> c)
            : Detail::Sink<T, T>(std::move(d)), next(std::move(n)), err(std::move(e)), done(std::move(c)) {}
        void OnNext(const T& v) override {
            if (this->stopped) return;
            // An empty callback counts as nothing to do. When Guarded answers false the value is
            // not passed on, so downstream sees only values whose callback went through.
            if (!this->Guarded([&] { if (next) next(v); })) return;
            this->down->OnNext(v);
        }
        void OnError(const Error& e) override {
            if (this->stopped) return;
            // The callback sees the error before downstream does, and does not consume it.
            if (!this->Guarded([&] { if (err) err(e); })) return;
            this->SendError(e);
        }
        void OnCompleted() override {
            if (this->stopped) return;
            if (!this->Guarded([&] { if (done) done(); })) return;
            this->SendCompleted();
        }
    };
    // Copies the callbacks for each subscription, so a callable that stores a counter by value
    // starts afresh each time.
    return Create([src, onNext, onError, onCompleted](ObserverPtr<T> o) {
        return Detail::Attach(src, std::make_shared<S>(o, onNext, onError, onCompleted));
    });
}

template <class T>
Observable<T> Observable<T>::Do(std::function<void(const T&)> onNext) const {
    // Checked here because the three-callback form takes an empty function as a callback to skip.
    Detail::RequireFunction(onNext, "onNext");
    return Do(std::move(onNext), nullptr, nullptr);
}

template <class T>
Observable<T> Observable<T>::DoOnError(std::function<void(const Error&)> onError) const {
    Detail::RequireFunction(onError, "onError");
    return Do(nullptr, std::move(onError), nullptr);
}

template <class T>
Observable<T> Observable<T>::DoOnCompleted(std::function<void()> onCompleted) const {
    Detail::RequireFunction(onCompleted, "onCompleted");
    return Do(nullptr, nullptr, std::move(onCompleted));
}

}  // namespace Platform::Rx
