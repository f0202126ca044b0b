/*
 * Builds streams in three ways: from step functions advanced frame by frame, from a source whose
 * values are stored and replayed, and from platform operators applied to existing data or streams.
 * The step-based factories send the initial value first and return a handle that only cancels a
 * token, so an iterator has to watch that token to stop early. The caching factories share a
 * single source subscription among their subscribers and keep its values, error and end in one
 * object.
 */
#pragma once
// Stream factories of the reactive library. FromFrameIteratorWithInitialValue is the one the
// tween engine runs on; the rest are general helpers.
#include <memory>
#include <optional>
#include <vector>

#include "kits/reactive/FromFrameIteratorWithInitialValueObservable.h"
#include "platform/core/Mathf.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/streams/Subject.h"

namespace ReactiveExtras {

// A stream with the latest value it remembers.
template <class T>
class ICachedObservable : public Platform::Rx::IObservable<T> {
public:
    virtual T Value() const = 0;
};

namespace Detail {

// One shared connection to the source, made at the first subscription; each subscriber
// joins the live stream and is then sent what was remembered.
template <class T>
class CachedObservable final : public ICachedObservable<T>, public std::enable_shared_from_this<CachedObservable<T>> {
public:
    CachedObservable(Platform::Rx::Observable<T> source, bool keepAll) : source_(std::move(source)), keepAll_(keepAll) {}

    // A value-initialized T is returned while nothing has arrived, so a caller cannot tell that
    // state from a real value equal to it.
    T Value() const override { return values_.empty() ? T{} : values_.back(); }

    Platform::Rx::DisposablePtr Subscribe(Platform::Rx::ObserverPtr<T> observer) override {
        if (!observer) throw Platform::ArgumentNullError("observer");
        if (!connection_) {
            // The handlers hold the cache weakly because the cache owns the connection; a strong
            // reference could close a cycle that keeps both alive.
            std::weak_ptr<CachedObservable> self = this->shared_from_this();
            // Stored before the source is subscribed, so a nested Subscribe made while the source
            // is emitting finds it set and does not connect twice.
            connection_ = std::make_shared<Platform::Rx::SingleAssignmentDisposable>();
            connection_->SetDisposable(source_.Subscribe(
                [self](const T& v) {
                    if (auto s = self.lock()) {
                        // Latest-only mode keeps at most one element: after 1, 2, 3 the list is
                        // {3}, while keepAll_ leaves {1, 2, 3}.
                        if (!s->keepAll_) s->values_.clear();
                        // Stored before it is sent on, so a subscriber that reads Value() in its
                        // handler already sees this value.
                        s->values_.push_back(v);
                        s->live_.OnNext(v);
                    }
                },
                [self](const Platform::Rx::Error& e) {
                    if (auto s = self.lock()) {
                        s->error_ = e;
                        s->finished_ = true;
                        s->live_.OnError(e);
                    }
                },
                [self] {
                    if (auto s = self.lock()) {
                        s->finished_ = true;
                        s->live_.OnCompleted();
                    }
                }));
        }
        // Tested after connecting, because a source may finish inside its own Subscribe call; even
        // the first subscriber is then served wholly from the stored values and the stored ending.
        if (finished_) {
            // The loop runs over a copy, since a handler may trigger another source value, and
            // changing values_ would invalidate the iterators.
            for (const T& v : std::vector<T>(values_)) observer->OnNext(v);
            if (error_)
                observer->OnError(error_);
            else
                observer->OnCompleted();
            return Platform::Rx::Disposable::Empty();
        }
        // Values the source emitted while connecting came before this observer joined, so it gets
        // them through the replay below. Disposing the subscription leaves the shared source
        // connection in place, even when no subscriber remains.
        auto subscription = live_.Subscribe(observer);
        for (const T& v : std::vector<T>(values_)) observer->OnNext(v);
        return subscription;
    }

private:
    Platform::Rx::Observable<T> source_;
    bool keepAll_;
    Platform::Rx::Subject<T> live_;
    // Null until the first subscription and never reset, so it also records that the source has
    // been connected.
    std::shared_ptr<Platform::Rx::SingleAssignmentDisposable> connection_;
    std::vector<T> values_;
    Platform::Rx::Error error_;
    bool finished_ = false;
};

// The step is taken by value so that the coroutine owns it across suspensions. Results of true,
// true, false make three calls with two frame waits between them.
inline Platform::Routine DriveIterator(FrameIterator step) {
    while (step()) co_await Platform::NextFrame{};
}

}  // namespace Detail

class ObservableEx {
public:
    // Nothing runs until something subscribes; each subscription gets its own iterator.
    template <class T>
    static Platform::Rx::Observable<T> FromFrameIteratorWithInitialValue(
        FrameIteratorFactory<T> iterator, T initialValue, Platform::RunnerKind frameCountType = Platform::RunnerKind::Update) {
        return Platform::Rx::Observable<T>(std::make_shared<FromFrameIteratorWithInitialValueObservable<T>>(
            std::move(iterator), std::move(initialValue), frameCountType));
    }

    // The same, with the iterator run as a routine of no object (its first step at once).
    template <class T>
    static Platform::Rx::Observable<T> FromIteratorWithInitialValue(FrameIteratorFactory<T> iterator, T initialValue) {
        return Platform::Rx::Observable<T>::Create([iterator, initialValue](Platform::Rx::ObserverPtr<T> observer) {
            observer->OnNext(initialValue);
            auto handle = std::make_shared<Platform::Rx::CancellationDisposable>();
            // The first step runs inside this call, so the iterator may send values before the
            // subscriber has received the handle.
            Platform::StartDetachedRoutine(Detail::DriveIterator(iterator(observer, handle->Token())));
            return Platform::Rx::DisposablePtr(handle);
        });
    }

    // The latest value, an error and completion, remembered for later subscribers.
    template <class T>
    static std::shared_ptr<ICachedObservable<T>> Cache(Platform::Rx::Observable<T> source) {
        return std::make_shared<Detail::CachedObservable<T>>(std::move(source.RequireSource()), false);
    }
    // Every value in arrival order, remembered for later subscribers.
    template <class T>
    static std::shared_ptr<ICachedObservable<T>> CacheAll(Platform::Rx::Observable<T> source) {
        return std::make_shared<Detail::CachedObservable<T>>(std::move(source.RequireSource()), true);
    }

    template <class T>
    static Platform::Rx::Observable<T> Returns(const std::vector<T>& values) {
        return Platform::Rx::FromSequence(values);
    }

    template <class T>
    static Platform::Rx::Observable<T> IsDefault(const Platform::Rx::Observable<T>& source) {
        // The matching values themselves pass through, not a bool: from 0, 5, 0 both zeros are
        // emitted.
        return source.Where([](const T& v) { return v == T{}; });
    }
    template <class T, class F>
    static Platform::Rx::Observable<T> IsDefault(const Platform::Rx::Observable<T>& source, F selector) {
        using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
        // The short-circuit keeps the selector from running on a default value, which matters when
        // T is a pointer that the selector dereferences.
        return source.Where([selector](const T& v) { return v == T{} || selector(v) == U{}; });
    }
    template <class T>
    static Platform::Rx::Observable<T> IsNotDefault(const Platform::Rx::Observable<T>& source) {
        return source.Where([](const T& v) { return !(v == T{}); });
    }
    template <class T, class F>
    static Platform::Rx::Observable<T> IsNotDefault(const Platform::Rx::Observable<T>& source, F selector) {
        using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
        // Both the value and its selected part must differ from their defaults; here too the
        // selector is skipped for a default value.
        return source.Where([selector](const T& v) { return !(v == T{}) && !(selector(v) == U{}); });
    }

    template <class T>
    static Platform::Rx::Observable<T> Loop(const Platform::Rx::Observable<T>& source) {
        return source.Repeat();
    }
    template <class T>
    static Platform::Rx::Observable<T> Loop(const Platform::Rx::Observable<T>& source, int repeatCount) {
        return source.Repeat(repeatCount);
    }

    // 0 at or below `min`, 1 at or above `max`, linear between.
    static Platform::Rx::Observable<float> Range(const Platform::Rx::Observable<float>& source, float min, float max) {
        // With min 10 and max 20, an input of 15 gives 5 / 10 = 0.5, and 25 is clamped to 10 / 10
        // = 1. The caller must pass max above min, as their difference is both the clamp's upper
        // bound and the divisor.
        return source.Select(
            [min, max](const float& x) { return Platform::Mathf::Clamp(x - min, 0.0f, max - min) / (max - min); });
    }
};

}  // namespace ReactiveExtras
