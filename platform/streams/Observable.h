#pragma once
// Streams: `Observable<T>` is a value handle on a cold source; subscribing runs it for that
// subscriber alone unless the source is hot (a subject) or shared (Publish, Share).
//
// Everything runs on the main thread and nothing here locks. Disposing a subscription tells
// its source to stop: the platform's sources (subjects, timers, frame streams) stop at once,
// so nothing more arrives. The operators themselves keep forwarding after a disposal, so a
// source that still reports after being disposed (a frame iterator that sends its completion
// at its next step) reaches the subscriber with that report.
//
// Bad input: an absent source, function or stream argument raises ArgumentNullError naming
// the parameter, at the call that builds the stream.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/streams/Disposable.h"
#include "platform/streams/Duration.h"
#include "platform/streams/Observer.h"
#include "platform/streams/Unit.h"

namespace Platform {
class SceneObject;
class Component;
}  // namespace Platform

namespace Platform::Rx {

template <class T>
class Observable;
template <class T>
class ConnectableObservable;
template <class T>
class Subject;

template <class T>
class IObservable {
public:
    virtual ~IObservable() = default;
    virtual DisposablePtr Subscribe(ObserverPtr<T> observer) = 0;
};

// A source that can say whether its subscription must be moved to the current thread.
// Subscription here always happens at once on the calling thread, so the answer is only
// passed on by types that wrap such a source.
template <class T>
class IOptimizedObservable : public IObservable<T> {
public:
    virtual bool IsRequiredSubscribeOnCurrentThread() const = 0;
};

// Base of hand-written stream types. Subscribe() makes the subscription's single-assignment
// disposable, hands it to SubscribeCore as the cancel handle and stores SubscribeCore's
// result in it. The flag is what IsRequiredSubscribeOnCurrentThread() answers.
template <class T>
class OperatorObservableBase : public IOptimizedObservable<T> {
public:
    explicit OperatorObservableBase(bool isRequiredSubscribeOnCurrentThread)
        : isRequiredSubscribeOnCurrentThread_(isRequiredSubscribeOnCurrentThread) {}
    bool IsRequiredSubscribeOnCurrentThread() const override { return isRequiredSubscribeOnCurrentThread_; }

    DisposablePtr Subscribe(ObserverPtr<T> observer) final {
        if (!observer) throw ArgumentNullError("observer");
        auto subscription = std::make_shared<SingleAssignmentDisposable>();
        subscription->SetDisposable(SubscribeCore(std::move(observer), subscription));
        return subscription;
    }

protected:
    virtual DisposablePtr SubscribeCore(ObserverPtr<T> observer, DisposablePtr cancel) = 0;

private:
    bool isRequiredSubscribeOnCurrentThread_;
};

// Base of hand-written operator observers: `observer` is the downstream, `cancel` the
// subscription to end. Dispose() stops forwarding and disposes `cancel`; it is what the
// observer calls on itself once it has sent an error or completion.
template <class TSource, class TResult>
class OperatorObserverBase : public IObserver<TSource>, public IDisposable {
public:
    OperatorObserverBase(ObserverPtr<TResult> downstream, DisposablePtr cancelHandle)
        : observer(std::move(downstream)), cancel(std::move(cancelHandle)) {}
    void Dispose() override {
        observer = Observer::Empty<TResult>();
        if (auto c = std::exchange(cancel, nullptr)) c->Dispose();
    }

protected:
    ObserverPtr<TResult> observer;
    DisposablePtr cancel;
};

namespace Detail {

template <class T>
struct IsObservable : std::false_type {};
template <class T>
struct IsObservable<Observable<T>> : std::true_type {
    using Inner = T;
};

template <class F>
void RequireFunction(const F& f, const char* name) {
    if (!f) throw ArgumentNullError(name);
}

template <class T>
class AnonymousObservable final : public IObservable<T> {
public:
    explicit AnonymousObservable(std::function<DisposablePtr(ObserverPtr<T>)> subscribe) : subscribe_(std::move(subscribe)) {}
    DisposablePtr Subscribe(ObserverPtr<T> observer) override {
        if (!observer) throw ArgumentNullError("observer");
        auto d = subscribe_(std::move(observer));
        return d ? d : Disposable::Empty();
    }

private:
    std::function<DisposablePtr(ObserverPtr<T>)> subscribe_;
};

// Common part of the operators' observers: one downstream, one upstream subscription, and a
// guard so that nothing follows an error or completion.
template <class TIn, class TOut>
class Sink : public IObserver<TIn>, public StopAware, public std::enable_shared_from_this<Sink<TIn, TOut>> {
public:
    explicit Sink(ObserverPtr<TOut> downstream) : down(std::move(downstream)) {}
    bool WantsNoMore() const override { return stopped || upstream->IsDisposed() || Detail::WantsNoMore(down); }
    void OnError(const Error& e) override { SendError(e); }
    void OnCompleted() override { SendCompleted(); }

    std::shared_ptr<SingleAssignmentDisposable> upstream = std::make_shared<SingleAssignmentDisposable>();

protected:
    void SendNext(const TOut& v) {
        if (!stopped) down->OnNext(v);
    }
    void SendError(const Error& e) {
        if (stopped) return;
        stopped = true;
        auto keep = this->shared_from_this();  // disposing upstream may drop the last owner
        down->OnError(e);
        upstream->Dispose();
    }
    void SendCompleted() {
        if (stopped) return;
        stopped = true;
        auto keep = this->shared_from_this();
        down->OnCompleted();
        upstream->Dispose();
    }
    // Runs a caller's function (a selector, predicate, side effect); if it throws, the error
    // goes downstream instead and the result is false.
    template <class F>
    bool Guarded(F&& f) {
        try {
            f();
            return true;
        } catch (...) {
            SendError(std::current_exception());
            return false;
        }
    }

    ObserverPtr<TOut> down;
    bool stopped = false;
};

template <class TIn, class S>
DisposablePtr Attach(const std::shared_ptr<IObservable<TIn>>& source, const std::shared_ptr<S>& sink) {
    sink->upstream->SetDisposable(source->Subscribe(sink));
    return sink->upstream;
}

}  // namespace Detail

template <class T>
class Observable {
public:
    using ValueType = T;

    Observable() = default;
    Observable(std::shared_ptr<IObservable<T>> source) : source_(std::move(source)) {}  // NOLINT: sources convert freely

    // A stream whose subscription runs `subscribe(observer)`; it returns what ends it.
    static Observable Create(std::function<DisposablePtr(ObserverPtr<T>)> subscribe) {
        Detail::RequireFunction(subscribe, "subscribe");
        return Observable(std::make_shared<Detail::AnonymousObservable<T>>(std::move(subscribe)));
    }

    explicit operator bool() const { return source_ != nullptr; }
    const std::shared_ptr<IObservable<T>>& Source() const { return source_; }
    Observable AsObservable() const { return Observable(RequireSource()); }

    DisposablePtr Subscribe(ObserverPtr<T> observer) const {
        if (!observer) throw ArgumentNullError("observer");
        return RequireSource()->Subscribe(std::move(observer));
    }
    // Subscribes with handlers; see Observer.h for what happens when one throws.
    DisposablePtr Subscribe(std::function<void(const T&)> onNext, std::function<void(const Error&)> onError,
                            std::function<void()> onCompleted) const {
        auto src = RequireSource();
        auto o = std::make_shared<Detail::SubscribeObserver<T>>(std::move(onNext), std::move(onError), std::move(onCompleted));
        auto subscription = o->Subscription();
        subscription->SetDisposable(src->Subscribe(o));
        return subscription;
    }
    DisposablePtr Subscribe() const { return Subscribe(nullptr, nullptr, nullptr); }
    DisposablePtr Subscribe(std::function<void(const T&)> onNext) const {
        return Subscribe(std::move(onNext), nullptr, nullptr);
    }
    DisposablePtr Subscribe(std::function<void(const T&)> onNext, std::function<void(const Error&)> onError) const {
        return Subscribe(std::move(onNext), std::move(onError), nullptr);
    }
    DisposablePtr Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted) const {
        return Subscribe(std::move(onNext), nullptr, std::move(onCompleted));
    }

    // Values and their order.
    template <class F>
    auto Select(F&& selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
    Observable Where(std::function<bool(const T&)> predicate) const;
    // Drops a value equal to the one before it (Rx::EqualityComparer: NaN equals NaN).
    Observable DistinctUntilChanged() const;
    Observable DistinctUntilChanged(std::function<bool(const T&, const T&)> comparer) const;
    Observable StartWith(T value) const;
    Observable StartWith(std::vector<T> values) const;
    // Running fold: the first value unchanged, then accumulator(sum, value).
    Observable Scan(std::function<T(const T&, const T&)> accumulator) const;
    template <class A>
    Observable<A> Scan(A seed, std::function<A(const A&, const T&)> accumulator) const;
    Observable Take(int count) const;
    Observable Skip(int count) const;
    // The first value, then completion; a stream that ends without one fails with
    // InvalidOperationError "Sequence contains no elements.".
    Observable First() const;
    Observable First(std::function<bool(const T&)> predicate) const;
    Observable<Unit> AsUnitObservable() const;

    // Side effects.
    Observable Do(std::function<void(const T&)> onNext) const;
    Observable Do(std::function<void(const T&)> onNext, std::function<void(const Error&)> onError,
                  std::function<void()> onCompleted) const;
    Observable DoOnError(std::function<void(const Error&)> onError) const;
    Observable DoOnCompleted(std::function<void()> onCompleted) const;

    // Sequencing and combining.
    Observable Concat(Observable other) const;
    // Drops the source's values; when it completes after sending at least one, continues
    // with `other` (or selector(last value)); when it sent none, completes.
    template <class U>
    Observable<U> ContinueWith(Observable<U> other) const;
    template <class F>
        requires std::invocable<F&, const T&>
    auto ContinueWith(F&& selector) const -> std::invoke_result_t<F&, const T&>;
    // Completes when both have completed.
    Observable Merge(Observable other) const;
    // For a stream of streams: follows the newest inner stream; completes when the outer
    // stream and the current inner one have completed.
    auto Switch() const
        requires Detail::IsObservable<T>::value;
    ConnectableObservable<T> Publish() const;
    // Publish().RefCount(): one upstream subscription while anyone listens.
    Observable Share() const;

    // Time (scaled game time on the main thread; see MainThreadScheduler.h).
    // Debounce: a value passes once `dueTime` has gone by without a newer one; completion
    // sends a waiting value first.
    Observable Throttle(Duration dueTime) const;
    // At every tick the latest value since the previous tick passes; ticks without one pass nothing.
    Observable Sample(Duration period) const;
    template <class U>
    Observable Sample(Observable<U> sampler) const;
    template <class U>
    Observable SkipUntil(Observable<U> other) const;
    template <class U>
    Observable TakeUntil(Observable<U> other) const;

    // Repetition. Each cycle is a new subscription to the source.
    Observable Repeat() const;
    Observable Repeat(int repeatCount) const;
    // Resubscribes at the end of the frame in which a cycle completed (in the end-of-frame
    // runner; a cycle that ends after that runner has run resubscribes at the next frame's
    // end), until `object` (a component's scene object) is destroyed; then it completes. An
    // absent or destroyed object completes at once.
    Observable RepeatUntilDestroy(const SceneObject* object) const;
    Observable RepeatUntilDestroy(const Component* component) const;

    const std::shared_ptr<IObservable<T>>& RequireSource() const {
        if (!source_) throw ArgumentNullError("source");
        return source_;
    }

private:
    std::shared_ptr<IObservable<T>> source_;
};

// A hot stream over a shared subscription to its source, made by Connect().
template <class T>
class ConnectableObservable {
public:
    ConnectableObservable() = default;
    ConnectableObservable(Observable<T> source);
    // Subscribes the shared subject to the source, once until the returned handle is disposed.
    DisposablePtr Connect() const;
    Observable<T> AsObservable() const;
    DisposablePtr Subscribe(ObserverPtr<T> observer) const { return AsObservable().Subscribe(std::move(observer)); }
    // Connects with the first subscriber and disconnects when the last one leaves.
    Observable<T> RefCount() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Factories.
template <class T>
Observable<std::decay_t<T>> Return(T&& value);
template <class T>
Observable<T> Empty();
template <class T>
Observable<T> Never();
template <class T>
Observable<T> Throw(Error error);
// Calls `factory` at each subscription; a factory that throws fails that subscription.
template <class F>
auto Defer(F&& factory) -> std::invoke_result_t<F&>;
// Every element in order, then completion, at each subscription (the values are copied at the call).
template <class Range>
auto FromSequence(const Range& values) -> Observable<std::decay_t<decltype(*std::begin(values))>>;
template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources);
template <class T>
Observable<T> Concat(std::vector<Observable<T>> sources);

}  // namespace Platform::Rx

#include "platform/streams/Operators.h"
#include "platform/streams/Subject.h"
