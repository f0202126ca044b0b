/*
 * Both forms of Repeat create one run per subscription and start it with Next(). Next() subscribes
 * a forwarder to the source, and the forwarder's completion calls Next() again, so the run drives
 * itself. Values and errors go straight downstream, and an error starts no further cycle. The
 * subscriber gets the serial disposable, which carries the subscription of the current cycle.
 */
#pragma once
// Repetition: Repeat.
// Defines operators declared in Observable.h; included from there through Operators.h.
#include <iterator>
#include <string>

#include "platform/streams/Equality.h"
#include "platform/streams/MainThreadScheduler.h"
#include "platform/streams/OperatorSupport.h"

namespace Platform::Rx {

namespace Detail {

// Resubscribes after each completion, `count` times in all (negative: without end). A cycle
// that completes inside its own subscribe call hands over in a loop, not by recursion.
template <class T>
struct RepeatRun : std::enable_shared_from_this<RepeatRun<T>> {
    Observable<T> source;
    ObserverPtr<T> down;
    long long left = -1;
    std::shared_ptr<SerialDisposable> serial = std::make_shared<SerialDisposable>();
    bool subscribing = false;
    bool again = false;

    // With left = 2 and a source that completes at once, left becomes 1, the nested call sets
    // again, the loop takes left to 0 and subscribes once more, and the third pass finds 0 and
    // completes downstream.
    void Next() {
        if (subscribing) {
            again = true;
            return;
        }
        auto keep = this->shared_from_this();
        do {
            again = false;
            // During the first call the subscriber has not yet been handed serial, so the test on
            // down is what can end an endless loop over a source that completes at once.
            if (serial->IsDisposed() || WantsNoMore(down)) return;
            if (left == 0) {
                down->OnCompleted();
                return;
            }
            if (left > 0) --left;
            auto inner = Forwarder<T>([d = down](const T& v) { d->OnNext(v); }, [d = down](const Error& e) { d->OnError(e); },
                                      [self = this->shared_from_this()] { self->Next(); });
            subscribing = true;
            DisposablePtr sub;
            try {
                sub = source.Subscribe(inner);
            } catch (...) {
                // Without this, a later Next() would take itself for a nested call and start
                // nothing.
                subscribing = false;
                throw;
            }
            subscribing = false;
            serial->SetDisposable(std::move(sub));
        } while (again);
    }
};

}  // namespace Detail

template <class T>
Observable<T> Observable<T>::Repeat() const {
    auto self = Observable(RequireSource());
    return Create([self](ObserverPtr<T> o) -> DisposablePtr {
        auto r = std::make_shared<Detail::RepeatRun<T>>();
        r->source = self;
        r->down = o;
        auto serial = r->serial;
        r->Next();
        return serial;
    });
}

template <class T>
Observable<T> Observable<T>::Repeat(int repeatCount) const {
    if (repeatCount < 0) throw ArgumentOutOfRangeError("repeatCount");
    auto self = Observable(RequireSource());
    if (repeatCount == 0) return Empty<T>();
    return Create([self, repeatCount](ObserverPtr<T> o) -> DisposablePtr {
        auto r = std::make_shared<Detail::RepeatRun<T>>();
        r->source = self;
        r->down = o;
        r->left = repeatCount;
        auto serial = r->serial;
        r->Next();
        return serial;
    });
}

}  // namespace Platform::Rx
