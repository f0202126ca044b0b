/*
 * Connects a stream of values to a function that writes one value into a target. The macro at the
 * end generates the public functions for one such write function, and they all forward to
 * SubscribeWriter or DoWriter. SubscribeWriter packs the target, the write function and the
 * callbacks into a WriterObserver and subscribes it at once, while DoWriter returns a new stream
 * with the write inside. ToVector3 serves write functions that take a whole vector, bringing each
 * accepted value type to a Vector3.
 */
#pragma once
// The machinery of the stream property writers. A subscribe writer holds its target by weak
// handle and writes every value; an error raised by the write (a destroyed target, a list of
// fewer than three floats) travels back to whoever sent the value. A side-effect writer
// inserts the same write into the stream and writes only while somebody subscribes.
#include <functional>
#include <memory>
#include <ranges>
#include <stdexcept>

#include "platform/core/Object.h"
#include "platform/core/Vector.h"
#include "platform/streams/Observable.h"

namespace Kestrelvane::UniTween::Detail {

// The target comes as a handle, not a reference, because it may be destroyed by the time the
// stream fails. The error callback takes two arguments and the completion callback one, which is
// how the generated overloads tell two lambdas apart; a bare nullptr fits both and is ambiguous.
template <class Target>
using WriterErrorCallback = std::function<void(const Platform::Rx::Error&, const Platform::Ref<Target>&)>;
// Receives the target's handle when the source completes. The callbacks of the DoTo functions
// differ: they get no target, so a caller who needs it there has to capture it.
template <class Target>
using WriterCompletedCallback = std::function<void(const Platform::Ref<Target>&)>;

// A plain function pointer, so a write function carries no state of its own and has to work from
// the target and the value alone. As the parameter type is fully known, the address of an
// overloaded or templated write function resolves to the matching version.
template <class Target, class V>
using WriteFunction = void (*)(Target&, const V&);

// The observer behind one subscription. It passes values to the write function until the first
// error or completion, after which it ignores every further signal, so at most one of the two
// callbacks runs, and runs once.
template <class Target, class V>
class WriterObserver final : public Platform::Rx::IObserver<V> {
public:
    WriterObserver(Platform::Ref<Target> target, WriteFunction<Target, V> write, WriterErrorCallback<Target> onError,
                   WriterCompletedCallback<Target> onCompleted)
        : target_(std::move(target)), write_(write), onError_(std::move(onError)), onCompleted_(std::move(onCompleted)) {}

    void OnNext(const V& value) override {
        // The handle is resolved anew for each value, so the target's state at that moment counts,
        // not its state at subscription. A write that raises leaves stopped_ false, and the next
        // value to arrive is tried again.
        if (!stopped_) write_(*target_, value);
    }
    void OnError(const Platform::Rx::Error& error) override {
        // Sets the flag and reads its old value in one step, before the callback runs, so a signal
        // sent from inside the callback already finds the observer stopped.
        if (std::exchange(stopped_, true)) return;
        // Without a callback the error goes to the stream library's handler for unhandled errors
        // instead of vanishing here.
        if (onError_)
            onError_(error, target_);
        else
            Platform::Rx::ReportUnhandledError(error);
    }
    void OnCompleted() override {
        if (std::exchange(stopped_, true)) return;
        // A missing callback is fine here, as completion, unlike an error, needs no report.
        if (onCompleted_) onCompleted_(target_);
    }

private:
    Platform::Ref<Target> target_;
    WriteFunction<Target, V> write_;
    WriterErrorCallback<Target> onError_;
    WriterCompletedCallback<Target> onCompleted_;
    // A plain bool without a lock, so signals must arrive one at a time and not from several
    // threads at once.
    bool stopped_ = false;
};

// Callers name Target and V explicitly, as the macro does: a nullptr passed for a callback gives
// the compiler nothing to deduce them from. Such a nullptr becomes an empty function, which
// WriterObserver tests for before calling.
template <class Target, class V>
Platform::Rx::DisposablePtr SubscribeWriter(const Platform::Rx::Observable<V>& source, Platform::Ref<Target> target,
                                            WriteFunction<Target, V> write, WriterErrorCallback<Target> onError,
                                            WriterCompletedCallback<Target> onCompleted) {
    // Each call makes its own observer, so two subscriptions of the same target stop
    // independently. The returned handle is the caller's means of ending the writes early.
    return source.Subscribe(
        std::make_shared<WriterObserver<Target, V>>(std::move(target), write, std::move(onError), std::move(onCompleted)));
}

// Nothing is written by this call itself; the caller has to subscribe to the returned stream or
// pass it on. As the write is part of the stream, each subscription performs it: with two
// subscribers to the result, one source value can be written twice.
template <class Target, class V>
Platform::Rx::Observable<V> DoWriter(const Platform::Rx::Observable<V>& source, Platform::Ref<Target> target,
                                     WriteFunction<Target, V> write, std::function<void(const Platform::Rx::Error&)> onError,
                                     std::function<void()> onCompleted) {
    // The handle and the function pointer are captured by copy, because the stream can be
    // subscribed long after this call has returned and its parameters are gone.
    return source.Do([target, write](const V& v) { write(*target, v); }, std::move(onError), std::move(onCompleted));
}

// A whole-vector value: a Vector3, or a list or array of floats of which the first three count.
template <class V>
concept Vector3Value = std::same_as<V, Platform::Vector3> ||
                       (std::ranges::random_access_range<const V> && std::ranges::sized_range<const V> &&
                        std::same_as<std::ranges::range_value_t<const V>, float>);

// Takes the first three elements as x, y and z in that order and ignores the rest, so {1, 2, 3, 4}
// gives (1, 2, 3). The element type has to be exactly float; a list of doubles or ints is refused
// at compile time.
template <Vector3Value V>
Platform::Vector3 ToVector3(const V& v) {
    // Decided at compile time, so the range calls in the other branch are not instantiated for a
    // Vector3, which need not be a range.
    if constexpr (std::same_as<V, Platform::Vector3>) {
        return v;
    } else {
        // Tested before any element is read, since indexing an iterator checks no bounds. A list
        // of two floats raises here and no partly filled vector reaches the target.
        if (std::ranges::size(v) < 3) throw std::out_of_range("Index was outside the bounds of the array.");
        // Indexing through the iterator needs only random access, so containers without an index
        // operator of their own work too.
        auto it = std::ranges::begin(v);
        return {it[0], it[1], it[2]};
    }
}

}  // namespace Kestrelvane::UniTween::Detail

// The eight overloads of one writer: SubscribeTo<Name> and DoTo<Name>, each bare, with an
// error callback, with a completion callback, and with both.
#define KESTRELVANE_STREAM_WRITER(TEMPLATE_HEAD, Name, Target, Value, Write)                                        \
    TEMPLATE_HEAD static Platform::Rx::DisposablePtr SubscribeTo##Name(const Platform::Rx::Observable<Value>& source, \
                                                                       Platform::Ref<Target> target) {                \
        return ::Kestrelvane::UniTween::Detail::SubscribeWriter<Target, Value>(source, std::move(target), &Write,       \
                                                                                nullptr, nullptr);                    \
    }                                                                                                                 \
    TEMPLATE_HEAD static Platform::Rx::DisposablePtr SubscribeTo##Name(                                               \
        const Platform::Rx::Observable<Value>& source, Platform::Ref<Target> target,                                   \
        ::Kestrelvane::UniTween::Detail::WriterErrorCallback<Target> onError) {                                        \
        return ::Kestrelvane::UniTween::Detail::SubscribeWriter<Target, Value>(source, std::move(target), &Write,       \
                                                                                std::move(onError), nullptr);         \
    }                                                                                                                 \
    TEMPLATE_HEAD static Platform::Rx::DisposablePtr SubscribeTo##Name(                                               \
        const Platform::Rx::Observable<Value>& source, Platform::Ref<Target> target,                                   \
        ::Kestrelvane::UniTween::Detail::WriterCompletedCallback<Target> onCompleted) {                                \
        return ::Kestrelvane::UniTween::Detail::SubscribeWriter<Target, Value>(source, std::move(target), &Write,       \
                                                                                nullptr, std::move(onCompleted));     \
    }                                                                                                                 \
    TEMPLATE_HEAD static Platform::Rx::DisposablePtr SubscribeTo##Name(                                               \
        const Platform::Rx::Observable<Value>& source, Platform::Ref<Target> target,                                   \
        ::Kestrelvane::UniTween::Detail::WriterErrorCallback<Target> onError,                                          \
        ::Kestrelvane::UniTween::Detail::WriterCompletedCallback<Target> onCompleted) {                                \
        return ::Kestrelvane::UniTween::Detail::SubscribeWriter<Target, Value>(                                        \
            source, std::move(target), &Write, std::move(onError), std::move(onCompleted));                            \
    }                                                                                                                 \
    TEMPLATE_HEAD static Platform::Rx::Observable<Value> DoTo##Name(const Platform::Rx::Observable<Value>& source,     \
                                                                    Platform::Ref<Target> target) {                   \
        return ::Kestrelvane::UniTween::Detail::DoWriter<Target, Value>(source, std::move(target), &Write, nullptr,     \
                                                                         nullptr);                                    \
    }                                                                                                                 \
    TEMPLATE_HEAD static Platform::Rx::Observable<Value> DoTo##Name(                                                  \
        const Platform::Rx::Observable<Value>& source, Platform::Ref<Target> target,                                   \
        std::function<void(const Platform::Rx::Error&)> onError) {                                                     \
        return ::Kestrelvane::UniTween::Detail::DoWriter<Target, Value>(source, std::move(target), &Write,             \
                                                                         std::move(onError), nullptr);                \
    }                                                                                                                 \
    TEMPLATE_HEAD static Platform::Rx::Observable<Value> DoTo##Name(const Platform::Rx::Observable<Value>& source,     \
                                                                    Platform::Ref<Target> target,                     \
                                                                    std::function<void()> onCompleted) {              \
        return ::Kestrelvane::UniTween::Detail::DoWriter<Target, Value>(source, std::move(target), &Write, nullptr,     \
                                                                         std::move(onCompleted));                     \
    }                                                                                                                 \
    TEMPLATE_HEAD static Platform::Rx::Observable<Value> DoTo##Name(                                                  \
        const Platform::Rx::Observable<Value>& source, Platform::Ref<Target> target,                                   \
        std::function<void(const Platform::Rx::Error&)> onError, std::function<void()> onCompleted) {                  \
        return ::Kestrelvane::UniTween::Detail::DoWriter<Target, Value>(source, std::move(target), &Write,             \
                                                                         std::move(onError), std::move(onCompleted));  \
    }

#define KESTRELVANE_NO_TEMPLATE
