#pragma once
// What the stream operators share (included through Operators.h).
#include <memory>

namespace Platform::Rx {

namespace Detail {

inline Error NoElements() { return std::make_exception_ptr(InvalidOperationError("Sequence contains no elements.")); }

template <class T>
void RequireStream(const Observable<T>& o, const char* name) {
    if (!o) throw ArgumentNullError(name);
}

// Observer of a second stream inside an operator: forwards to handlers held by its owner.
template <class T>
std::shared_ptr<IObserver<T>> Forwarder(std::function<void(const T&)> onNext, std::function<void(const Error&)> onError,
                                        std::function<void()> onCompleted) {
    return std::make_shared<AnonymousObserver<T>>(std::move(onNext), std::move(onError), std::move(onCompleted));
}

// The downstream end of an operator that keeps state of its own (one that is not a Sink):
// at most one error or completion gets through, and nothing after it. Complete and Fail say
// whether this call ended the stream, so that the operator then drops what it holds.
template <class T>
struct StreamEnd {
    ObserverPtr<T> down;
    bool stopped = false;

    void Next(const T& v) {
        if (!stopped) down->OnNext(v);
    }
    bool Complete() {
        if (stopped) return false;
        stopped = true;
        down->OnCompleted();
        return true;
    }
    bool Fail(const Error& e) {
        if (stopped) return false;
        stopped = true;
        down->OnError(e);
        return true;
    }
};

}  // namespace Detail

}  // namespace Platform::Rx
