/*
 * Joins several streams into one downstream observer: one after another, side by side, or by
 * following the newest inner stream. The operators keep only their sources; subscribing builds
 * fresh shared state, so subscriptions do not affect each other's progress. A source may send,
 * complete or fail inside its own Subscribe call, before its handle exists, so the state is ready
 * first and late handles go into holders that dispose them at once if already disposed. The member
 * forms of Concat and Merge build a list of two and call the free functions.
 */
#pragma once
// Sequencing and combining: Concat, ContinueWith, Merge, Switch.
// Defines operators declared in Observable.h; included from there through Operators.h.
#include <iterator>
#include <string>

#include "platform/streams/Equality.h"
#include "platform/streams/MainThreadScheduler.h"
#include "platform/streams/OperatorSupport.h"

namespace Platform::Rx {

template <class T>
Observable<T> Concat(std::vector<Observable<T>> sources) {
    for (auto& s : sources) Detail::RequireStream(s, "sources");
    auto list = std::make_shared<const std::vector<Observable<T>>>(std::move(sources));
    // One subscription walks the list; a part that completes inside its own subscribe call
    // hands over in a loop, not by recursion.
    struct Run : std::enable_shared_from_this<Run> {
        std::shared_ptr<const std::vector<Observable<T>>> list;
        ObserverPtr<T> down;
        std::shared_ptr<SerialDisposable> serial = std::make_shared<SerialDisposable>();
        size_t index = 0;
        bool subscribing = false;
        bool again = false;
        // Reached from the first subscription and from each part's completion. With three parts of
        // which the first two complete inside Subscribe, the nested call only sets `again`, the
        // loop then takes index 1 and 2, and the stack does not grow.
        void Next() {
            if (subscribing) {
                again = true;
                return;
            }
            do {
                again = false;
                // Checked before every part, so a result that was cancelled during the last one
                // does not cause the next to be subscribed.
                if (serial->IsDisposed() || Detail::WantsNoMore(down)) return;
                if (index >= list->size()) {
                    down->OnCompleted();
                    return;
                }
                const Observable<T>& part = (*list)[index++];
                auto inner = Detail::Forwarder<T>([d = down](const T& v) { d->OnNext(v); },
                                                  [d = down](const Error& e) { d->OnError(e); },
                                                  [self = this->shared_from_this()] { self->Next(); });
                subscribing = true;
                auto keep = this->shared_from_this();
                DisposablePtr sub;
                try {
                    sub = part.Subscribe(inner);
                } catch (...) {
                    // Cleared on failure too; left set, a later completion would be taken for a
                    // nested one and the list would stall.
                    subscribing = false;
                    throw;
                }
                subscribing = false;
                // Replaces the handle of the previous part, or disposes the new one if the result
                // was disposed during Subscribe.
                serial->SetDisposable(std::move(sub));
            } while (again);
        }
    };
    return Observable<T>::Create([list](ObserverPtr<T> o) -> DisposablePtr {
        auto r = std::make_shared<Run>();
        r->list = list;
        r->down = o;
        auto serial = r->serial;
        r->Next();
        // The handle holds only subscriptions; the run lives through its current part's observer.
        return serial;
    });
}

template <class T>
Observable<T> Observable<T>::Concat(Observable other) const {
    Detail::RequireStream(other, "second");
    return Rx::Concat(std::vector<Observable<T>>{Observable(RequireSource()), std::move(other)});
}

template <class T>
template <class U>
Observable<U> Observable<T>::ContinueWith(Observable<U> other) const {
    Detail::RequireStream(other, "other");
    // The last value is ignored but still has to exist: a source that completes with no value ends
    // the result and `other` is not subscribed.
    return ContinueWith([other](const T&) { return other; });
}

template <class T>
template <class F>
    requires std::invocable<F&, const T&>
auto Observable<T>::ContinueWith(F&& selector) const -> std::invoke_result_t<F&, const T&> {
    using O = std::invoke_result_t<F&, const T&>;
    static_assert(Detail::IsObservable<O>::value, "ContinueWith needs a selector that returns an Observable");
    using U = typename Detail::IsObservable<O>::Inner;
    std::function<O(const T&)> sel(std::forward<F>(selector));
    Detail::RequireFunction(sel, "selector");
    auto src = RequireSource();
    struct S final : Detail::Sink<T, U> {
        std::function<O(const T&)> sel;
        std::optional<T> last;
        std::shared_ptr<SerialDisposable> serial;
        S(ObserverPtr<U> d, std::function<O(const T&)> f, std::shared_ptr<SerialDisposable> s)
            : Detail::Sink<T, U>(std::move(d)), sel(std::move(f)), serial(std::move(s)) {}
        // Only the newest value is kept and nothing is sent yet: after 1, 2, 3 and completion the
        // selector runs once, with 3.
        void OnNext(const T& v) override { last = v; }
        void OnCompleted() override {
            if (this->stopped) return;
            if (!last) {
                this->SendCompleted();
                return;
            }
            // Set by hand before the selector runs, which closes this sink while `down` stays open
            // for the continuation; hence the catch below calls `down` itself.
            this->stopped = true;
            O next;
            try {
                next = sel(*last);
                if (!next) throw InvalidOperationError("The continuation selector returned no stream.");
            } catch (...) {
                this->down->OnError(std::current_exception());
                return;
            }
            // The continuation talks to the downstream directly.
            serial->SetDisposable(next.Subscribe(this->down));
        }
    };
    return O::Create([src, sel](ObserverPtr<U> o) -> DisposablePtr {
        auto serial = std::make_shared<SerialDisposable>();
        // The sink shares `serial` with the group because the source may complete inside Attach
        // and store the continuation there before the group exists.
        auto s = std::make_shared<S>(o, sel, serial);
        auto first = Detail::Attach(src, s);
        auto group = std::make_shared<CompositeDisposable>();
        group->Add(first);
        group->Add(serial);
        return group;
    });
}

template <class T>
Observable<T> Merge(std::vector<Observable<T>> sources) {
    for (auto& s : sources) Detail::RequireStream(s, "sources");
    auto list = std::make_shared<const std::vector<Observable<T>>>(std::move(sources));
    return Observable<T>::Create([list](ObserverPtr<T> o) -> DisposablePtr {
        struct State : Detail::StreamEnd<T> {
            size_t active = 0;
            std::shared_ptr<CompositeDisposable> group = std::make_shared<CompositeDisposable>();
        };
        auto st = std::make_shared<State>();
        st->down = o;
        st->active = list->size() + 1;  // the extra one is released once all are subscribed
        // With two parts the count starts at 3: each completion takes one and the call after the
        // loop takes the last, so completion waits for the whole loop. An empty list goes from 1
        // to 0 and completes at once.
        auto finishOne = [](const std::shared_ptr<State>& s) {
            if (s->stopped) return;
            if (--s->active == 0) s->Complete();
        };
        for (const auto& part : *list) {
            // An earlier part may have failed while being subscribed; the rest are then left
            // alone.
            if (st->stopped) break;
            auto inner = Detail::Forwarder<T>(
                [st](const T& v) { st->Next(v); },
                [st](const Error& e) {
                    if (st->Fail(e)) st->group->Dispose();
                },
                [st, finishOne] { finishOne(st); });
            // If that part failed during Subscribe the group is already disposed, and Add disposes
            // the handle on arrival.
            st->group->Add(part.Subscribe(inner));
        }
        finishOne(st);
        auto group = st->group;
        return group;
    });
}

template <class T>
Observable<T> Observable<T>::Merge(Observable other) const {
    Detail::RequireStream(other, "other");
    return Rx::Merge(std::vector<Observable<T>>{Observable(RequireSource()), std::move(other)});
}

template <class T>
auto Observable<T>::Switch() const
    requires Detail::IsObservable<T>::value
{
    using U = typename Detail::IsObservable<T>::Inner;
    auto src = RequireSource();
    return Observable<U>::Create([src](ObserverPtr<U> o) -> DisposablePtr {
        struct State : Detail::StreamEnd<U> {
            std::shared_ptr<SerialDisposable> inner = std::make_shared<SerialDisposable>();
            std::shared_ptr<SingleAssignmentDisposable> outer = std::make_shared<SingleAssignmentDisposable>();
            std::uint64_t latest = 0;
            bool hasInner = false;
            bool outerDone = false;
            void Drop(const Error& e) {
                if (!this->Fail(e)) return;
                outer->Dispose();
                inner->Dispose();
            }
        };
        auto st = std::make_shared<State>();
        st->down = o;
        auto outerObserver = Detail::Forwarder<T>(
            [st](const T& next) {
                if (st->stopped) return;
                // The number marks this inner stream; a callback whose number is no longer
                // `latest` comes from a replaced stream and is ignored.
                std::uint64_t id = ++st->latest;
                // Set before Subscribe, since the inner stream may complete inside it and clear
                // the flag.
                st->hasInner = true;
                // Dropping the old inner stream first, so it cannot speak after the switch.
                st->inner->SetDisposable(nullptr);
                if (!next) {
                    st->Drop(std::make_exception_ptr(ArgumentNullError("source", "The stream of streams sent no stream.")));
                    return;
                }
                auto innerObserver = Detail::Forwarder<U>(
                    [st, id](const U& v) {
                        if (st->latest == id) st->Next(v);
                    },
                    [st, id](const Error& e) {
                        if (st->latest == id) st->Drop(e);
                    },
                    [st, id] {
                        if (st->stopped || st->latest != id) return;
                        st->hasInner = false;
                        if (st->outerDone) st->Complete();
                    });
                auto sub = next.Subscribe(innerObserver);
                // Subscribing can make the outer stream send again. If stream 1 causes stream 2
                // that way, `latest` is 2 on return and 2's handle is already stored, so 1's
                // handle is disposed instead of replacing it.
                if (st->latest == id) st->inner->SetDisposable(sub);
                else sub->Dispose();
            },
            [st](const Error& e) { st->Drop(e); },
            [st] {
                if (st->stopped) return;
                st->outerDone = true;
                // An inner stream still running keeps the result open; its own completion then
                // finishes it through `outerDone`.
                if (!st->hasInner) st->Complete();
            });
        st->outer->SetDisposable(src->Subscribe(outerObserver));
        auto group = std::make_shared<CompositeDisposable>();
        group->Add(st->outer);
        group->Add(st->inner);
        return group;
    });
}

}  // namespace Platform::Rx
