/*
 * Limits a stream by time or by a second stream, with state built per subscription. Throttle sends
 * from a timer that a new value restarts, Sample holds the latest value for a tick, and SkipUntil
 * and TakeUntil let the first value of the other stream open or end the flow. Apart from Throttle,
 * the operators dispose their group when the stream ends, which drops what is still subscribed and
 * breaks the reference cycle between state and observers.
 */
#pragma once
// Time and other streams: Throttle, Sample, SkipUntil, TakeUntil.
// Defines operators declared in Observable.h; included from there through Operators.h.
#include <iterator>
#include <string>

#include "platform/streams/Equality.h"
#include "platform/streams/MainThreadScheduler.h"
#include "platform/streams/OperatorSupport.h"

namespace Platform::Rx {

template <class T>
Observable<T> Observable<T>::Throttle(Duration dueTime) const {
    if (std::isnan(dueTime.count())) throw ArgumentOutOfRangeError("dueTime", "A duration must be a number.");
    auto src = RequireSource();
    // Waits for silence: with a due time of 2 and values a at 0, b at 1 and c at 5, b replaces a
    // and goes out at 3, and c goes out at 7, or at 6 if the source completes then.
    struct S final : Detail::Sink<T, T> {
        Duration due;
        std::optional<T> latest;
        // Number of the newest value; a timer callback that carries an older one does nothing,
        // even if its cancellation came too late.
        std::uint64_t id = 0;
        std::shared_ptr<SerialDisposable> timer = std::make_shared<SerialDisposable>();
        S(ObserverPtr<T> d, Duration t) : Detail::Sink<T, T>(std::move(d)), due(t) {}
        void OnNext(const T& v) override {
            if (this->stopped) return;
            latest = v;
            std::uint64_t mine = ++id;
            // Weak, because the sink owns the timer, whose callback would otherwise keep the sink
            // alive. The cast is needed as shared_from_this() yields the base type.
            std::weak_ptr<S> self = std::static_pointer_cast<S>(this->shared_from_this());
            timer->SetDisposable(MainThreadScheduler::Schedule(due, [self, mine] {
                auto s = self.lock();
                if (!s || s->stopped || s->id != mine || !s->latest) return;
                T out = std::move(*s->latest);
                // Emptied before the send, so a value that arrives from inside the handler is kept
                // for its own timer.
                s->latest.reset();
                s->down->OnNext(out);
            }));
        }
        void OnError(const Error& e) override {
            timer->Dispose();
            latest.reset();
            this->SendError(e);
        }
        void OnCompleted() override {
            if (this->stopped) return;
            timer->Dispose();
            ++id;
            if (latest) {
                T out = std::move(*latest);
                latest.reset();
                this->down->OnNext(out);
            }
            this->SendCompleted();
        }
    };
    return Create([src, dueTime](ObserverPtr<T> o) -> DisposablePtr {
        auto s = std::make_shared<S>(o, dueTime);
        auto up = Detail::Attach(src, s);
        auto group = std::make_shared<CompositeDisposable>();
        group->Add(up);
        group->Add(s->timer);
        return group;
    });
}

namespace Detail {

// Shared by both forms of Sample: the latest value waits for the next tick.
template <class T>
struct SampleState : StreamEnd<T> {
    std::optional<T> latest;
    // Completion of the source waits for a tick: if 3 arrives and the source then completes, the
    // next tick sends 3 and completes. A tick with nothing new sends no value.
    bool sourceDone = false;
    std::shared_ptr<CompositeDisposable> group = std::make_shared<CompositeDisposable>();
    void Tick() {
        if (this->stopped) return;
        if (latest) {
            T out = std::move(*latest);
            latest.reset();
            this->down->OnNext(out);
        }
        if (sourceDone) Finish();
    }
    void Finish() {
        if (this->Complete()) group->Dispose();
    }
    void Drop(const Error& e) {
        if (this->stopped) return;
        latest.reset();
        if (this->Fail(e)) group->Dispose();
    }
    ObserverPtr<T> SourceObserver(const std::shared_ptr<SampleState>& self) {
        return Forwarder<T>(
            [self](const T& v) {
                if (!self->stopped) self->latest = v;
            },
            [self](const Error& e) { self->Drop(e); }, [self] { self->sourceDone = true; });
    }
};

}  // namespace Detail

template <class T>
Observable<T> Observable<T>::Sample(Duration period) const {
    if (std::isnan(period.count())) throw ArgumentOutOfRangeError("interval", "A duration must be a number.");
    auto src = RequireSource();
    return Create([src, period](ObserverPtr<T> o) -> DisposablePtr {
        auto st = std::make_shared<Detail::SampleState<T>>();
        st->down = o;
        // Subscribed before the ticks start: a source that fails at once has already set stopped,
        // and no timer is made.
        st->group->Add(src->Subscribe(st->SourceObserver(st)));
        // The ticking timer keeps the state until the stream ends or is disposed.
        if (!st->stopped) st->group->Add(MainThreadScheduler::SchedulePeriodic(period, [st] { st->Tick(); }));
        return st->group;
    });
}

template <class T>
template <class U>
Observable<T> Observable<T>::Sample(Observable<U> sampler) const {
    Detail::RequireStream(sampler, "sampler");
    auto src = RequireSource();
    return Create([src, sampler](ObserverPtr<T> o) -> DisposablePtr {
        auto st = std::make_shared<Detail::SampleState<T>>();
        st->down = o;
        // The source comes first, so values it sends while being subscribed are waiting if the
        // sampler ticks at once.
        st->group->Add(src->Subscribe(st->SourceObserver(st)));
        if (!st->stopped) {
            auto ticks = Detail::Forwarder<U>([st](const U&) { st->Tick(); }, [st](const Error& e) { st->Drop(e); },
                                              [st] {
                                                  // The sampler's completion counts as a last tick and
                                                  // ends the stream, even while the source is still
                                                  // running.
                                                  if (st->stopped) return;
                                                  if (st->latest) {
                                                      T out = std::move(*st->latest);
                                                      st->latest.reset();
                                                      st->down->OnNext(out);
                                                  }
                                                  st->Finish();
                                              });
            st->group->Add(sampler.Subscribe(ticks));
        }
        return st->group;
    });
}

template <class T>
template <class U>
Observable<T> Observable<T>::SkipUntil(Observable<U> other) const {
    Detail::RequireStream(other, "other");
    auto src = RequireSource();
    return Create([src, other](ObserverPtr<T> o) -> DisposablePtr {
        struct State : Detail::StreamEnd<T> {
            // Goes from false to true and stays there; source values that come earlier are
            // dropped, not kept.
            bool open = false;
            std::shared_ptr<CompositeDisposable> group = std::make_shared<CompositeDisposable>();
            std::shared_ptr<SingleAssignmentDisposable> gate = std::make_shared<SingleAssignmentDisposable>();
            void Drop(const Error& e) {
                if (this->Fail(e)) group->Dispose();
            }
        };
        auto st = std::make_shared<State>();
        st->down = o;
        st->group->Add(st->gate);
        // The null handler means that other completing without a value neither opens the gate nor
        // ends the stream.
        auto gateObserver = Detail::Forwarder<U>(
            [st](const U&) {
                st->open = true;
                // One value is enough. If it came inside the subscribe call below, gate is
                // disposed before it holds anything and then disposes the subscription as it is
                // assigned.
                st->gate->Dispose();
            },
            [st](const Error& e) { st->Drop(e); },
            nullptr);
        st->gate->SetDisposable(other.Subscribe(gateObserver));
        if (st->stopped) return st->group;
        auto sourceObserver = Detail::Forwarder<T>(
            [st](const T& v) {
                if (st->open) st->Next(v);
            },
            [st](const Error& e) { st->Drop(e); },
            [st] {
                // Completion passes even if the gate has not opened.
                if (st->Complete()) st->group->Dispose();
            });
        st->group->Add(src->Subscribe(sourceObserver));
        return st->group;
    });
}

template <class T>
template <class U>
Observable<T> Observable<T>::TakeUntil(Observable<U> other) const {
    Detail::RequireStream(other, "other");
    auto src = RequireSource();
    return Create([src, other](ObserverPtr<T> o) -> DisposablePtr {
        struct State : Detail::StreamEnd<T> {
            std::shared_ptr<CompositeDisposable> group = std::make_shared<CompositeDisposable>();
            void Finish() {
                if (this->Complete()) group->Dispose();
            }
            void Drop(const Error& e) {
                if (this->Fail(e)) group->Dispose();
            }
        };
        auto st = std::make_shared<State>();
        st->down = o;
        // With source values 1 and 2, then a value from other, then 3, downstream gets 1, 2 and
        // completion. An error of other is passed on; its completion alone changes nothing.
        auto stopObserver = Detail::Forwarder<U>([st](const U&) { st->Finish(); }, [st](const Error& e) { st->Drop(e); },
                                                 nullptr);
        // The other stream is subscribed first, so if it fires at once the source is not
        // subscribed at all.
        st->group->Add(other.Subscribe(stopObserver));
        if (st->stopped) return st->group;
        auto sourceObserver = Detail::Forwarder<T>(
            [st](const T& v) { st->Next(v); },
            [st](const Error& e) { st->Drop(e); }, [st] { st->Finish(); });
        st->group->Add(src->Subscribe(sourceObserver));
        return st->group;
    });
}

}  // namespace Platform::Rx
