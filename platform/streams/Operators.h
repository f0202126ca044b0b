#pragma once
// Definitions of the operators declared in Observable.h (included from there).
#include <iterator>
#include <string>

#include "platform/streams/Equality.h"
#include "platform/streams/MainThreadScheduler.h"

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

}  // namespace Detail

// ---- factories

template <class T>
Observable<std::decay_t<T>> Return(T&& value) {
    using V = std::decay_t<T>;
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
            if (!made) throw InvalidOperationError("The stream factory returned no stream.");
        } catch (...) {
            o->OnError(std::current_exception());
            return Disposable::Empty();
        }
        return made.Subscribe(o);
    });
}

template <class Range>
auto FromSequence(const Range& values) -> Observable<std::decay_t<decltype(*std::begin(values))>> {
    using T = std::decay_t<decltype(*std::begin(values))>;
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

// ---- values and their order

template <class T>
template <class F>
auto Observable<T>::Select(F&& selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
    std::function<R(const T&)> sel(std::forward<F>(selector));
    Detail::RequireFunction(sel, "selector");
    auto src = RequireSource();
    struct S final : Detail::Sink<T, R> {
        std::function<R(const T&)> sel;
        S(ObserverPtr<R> d, std::function<R(const T&)> f) : Detail::Sink<T, R>(std::move(d)), sel(std::move(f)) {}
        void OnNext(const T& v) override {
            if (this->stopped) return;
            std::optional<R> r;
            if (!this->Guarded([&] { r.emplace(sel(v)); })) return;
            this->down->OnNext(*r);
        }
    };
    return Observable<R>::Create([src, sel](ObserverPtr<R> o) { return Detail::Attach(src, std::make_shared<S>(o, sel)); });
}

template <class T>
Observable<T> Observable<T>::Where(std::function<bool(const T&)> predicate) const {
    Detail::RequireFunction(predicate, "predicate");
    auto src = RequireSource();
    struct S final : Detail::Sink<T, T> {
        std::function<bool(const T&)> pred;
        S(ObserverPtr<T> d, std::function<bool(const T&)> p) : Detail::Sink<T, T>(std::move(d)), pred(std::move(p)) {}
        void OnNext(const T& v) override {
            if (this->stopped) return;
            bool pass = false;
            if (!this->Guarded([&] { pass = pred(v); })) return;
            if (pass) this->down->OnNext(v);
        }
    };
    return Create([src, predicate](ObserverPtr<T> o) { return Detail::Attach(src, std::make_shared<S>(o, predicate)); });
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged() const {
    return DistinctUntilChanged([](const T& a, const T& b) { return EqualityComparer<T>::Equals(a, b); });
}

template <class T>
Observable<T> Observable<T>::DistinctUntilChanged(std::function<bool(const T&, const T&)> comparer) const {
    Detail::RequireFunction(comparer, "comparer");
    auto src = RequireSource();
    struct S final : Detail::Sink<T, T> {
        std::function<bool(const T&, const T&)> eq;
        std::optional<T> last;
        S(ObserverPtr<T> d, std::function<bool(const T&, const T&)> c) : Detail::Sink<T, T>(std::move(d)), eq(std::move(c)) {}
        void OnNext(const T& v) override {
            if (this->stopped) return;
            bool same = false;
            if (!this->Guarded([&] { same = last.has_value() && eq(*last, v); })) return;
            if (same) return;
            last = v;
            this->down->OnNext(v);
        }
    };
    return Create([src, comparer](ObserverPtr<T> o) { return Detail::Attach(src, std::make_shared<S>(o, comparer)); });
}

template <class T>
Observable<T> Observable<T>::StartWith(T value) const {
    return StartWith(std::vector<T>{std::move(value)});
}

template <class T>
Observable<T> Observable<T>::StartWith(std::vector<T> values) const {
    return FromSequence(values).Concat(Observable(RequireSource()));
}

template <class T>
Observable<T> Observable<T>::Scan(std::function<T(const T&, const T&)> accumulator) const {
    Detail::RequireFunction(accumulator, "accumulator");
    auto src = RequireSource();
    struct S final : Detail::Sink<T, T> {
        std::function<T(const T&, const T&)> acc;
        std::optional<T> sum;
        S(ObserverPtr<T> d, std::function<T(const T&, const T&)> a) : Detail::Sink<T, T>(std::move(d)), acc(std::move(a)) {}
        void OnNext(const T& v) override {
            if (this->stopped) return;
            if (!this->Guarded([&] {
                if (sum)
                    sum = acc(*sum, v);
                else
                    sum = v;
            }))
                return;
            T out = *sum;
            this->down->OnNext(out);
        }
    };
    return Create([src, accumulator](ObserverPtr<T> o) { return Detail::Attach(src, std::make_shared<S>(o, accumulator)); });
}

template <class T>
template <class A>
Observable<A> Observable<T>::Scan(A seed, std::function<A(const A&, const T&)> accumulator) const {
    Detail::RequireFunction(accumulator, "accumulator");
    auto src = RequireSource();
    struct S final : Detail::Sink<T, A> {
        std::function<A(const A&, const T&)> acc;
        A sum;
        S(ObserverPtr<A> d, A s, std::function<A(const A&, const T&)> a)
            : Detail::Sink<T, A>(std::move(d)), acc(std::move(a)), sum(std::move(s)) {}
        void OnNext(const T& v) override {
            if (this->stopped) return;
            if (!this->Guarded([&] { sum = acc(sum, v); })) return;
            A out = sum;
            this->down->OnNext(out);
        }
    };
    return Observable<A>::Create(
        [src, seed, accumulator](ObserverPtr<A> o) { return Detail::Attach(src, std::make_shared<S>(o, seed, accumulator)); });
}

template <class T>
Observable<T> Observable<T>::Take(int count) const {
    if (count < 0) throw ArgumentOutOfRangeError("count");
    auto src = RequireSource();
    if (count == 0) return Empty<T>();
    struct S final : Detail::Sink<T, T> {
        int left;
        S(ObserverPtr<T> d, int n) : Detail::Sink<T, T>(std::move(d)), left(n) {}
        void OnNext(const T& v) override {
            if (this->stopped || left <= 0) return;
            --left;
            this->down->OnNext(v);
            if (left == 0) this->SendCompleted();
        }
    };
    return Create([src, count](ObserverPtr<T> o) { return Detail::Attach(src, std::make_shared<S>(o, count)); });
}

template <class T>
Observable<T> Observable<T>::Skip(int count) const {
    if (count < 0) throw ArgumentOutOfRangeError("count");
    auto src = RequireSource();
    struct S final : Detail::Sink<T, T> {
        int left;
        S(ObserverPtr<T> d, int n) : Detail::Sink<T, T>(std::move(d)), left(n) {}
        void OnNext(const T& v) override {
            if (this->stopped) return;
            if (left > 0) {
                --left;
                return;
            }
            this->down->OnNext(v);
        }
    };
    return Create([src, count](ObserverPtr<T> o) { return Detail::Attach(src, std::make_shared<S>(o, count)); });
}

template <class T>
Observable<T> Observable<T>::First() const {
    return First([](const T&) { return true; });
}

template <class T>
Observable<T> Observable<T>::First(std::function<bool(const T&)> predicate) const {
    Detail::RequireFunction(predicate, "predicate");
    auto src = RequireSource();
    struct S final : Detail::Sink<T, T> {
        std::function<bool(const T&)> pred;
        S(ObserverPtr<T> d, std::function<bool(const T&)> p) : Detail::Sink<T, T>(std::move(d)), pred(std::move(p)) {}
        void OnNext(const T& v) override {
            if (this->stopped) return;
            bool hit = false;
            if (!this->Guarded([&] { hit = pred(v); })) return;
            if (!hit) return;
            this->down->OnNext(v);
            this->SendCompleted();
        }
        void OnCompleted() override { this->SendError(Detail::NoElements()); }
    };
    return Create([src, predicate](ObserverPtr<T> o) { return Detail::Attach(src, std::make_shared<S>(o, predicate)); });
}

template <class T>
Observable<Unit> Observable<T>::AsUnitObservable() const {
    return Select([](const T&) { return Unit{}; });
}

// ---- side effects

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
            if (!this->Guarded([&] { if (next) next(v); })) return;
            this->down->OnNext(v);
        }
        void OnError(const Error& e) override {
            if (this->stopped) return;
            if (!this->Guarded([&] { if (err) err(e); })) return;
            this->SendError(e);
        }
        void OnCompleted() override {
            if (this->stopped) return;
            if (!this->Guarded([&] { if (done) done(); })) return;
            this->SendCompleted();
        }
    };
    return Create([src, onNext, onError, onCompleted](ObserverPtr<T> o) {
        return Detail::Attach(src, std::make_shared<S>(o, onNext, onError, onCompleted));
    });
}

template <class T>
Observable<T> Observable<T>::Do(std::function<void(const T&)> onNext) const {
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

// ---- sequencing and combining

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
        void Next() {
            if (subscribing) {
                again = true;
                return;
            }
            do {
                again = false;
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
                    subscribing = false;
                    throw;
                }
                subscribing = false;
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
        void OnNext(const T& v) override { last = v; }
        void OnCompleted() override {
            if (this->stopped) return;
            if (!last) {
                this->SendCompleted();
                return;
            }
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
        struct State {
            ObserverPtr<T> down;
            size_t active = 0;
            bool stopped = false;
            std::shared_ptr<CompositeDisposable> group = std::make_shared<CompositeDisposable>();
        };
        auto st = std::make_shared<State>();
        st->down = o;
        st->active = list->size() + 1;  // the extra one is released once all are subscribed
        auto finishOne = [](const std::shared_ptr<State>& s) {
            if (s->stopped) return;
            if (--s->active == 0) {
                s->stopped = true;
                s->down->OnCompleted();
            }
        };
        for (const auto& part : *list) {
            if (st->stopped) break;
            auto inner = Detail::Forwarder<T>(
                [st](const T& v) {
                    if (!st->stopped) st->down->OnNext(v);
                },
                [st](const Error& e) {
                    if (st->stopped) return;
                    st->stopped = true;
                    st->down->OnError(e);
                    st->group->Dispose();
                },
                [st, finishOne] { finishOne(st); });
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
        struct State {
            ObserverPtr<U> down;
            std::shared_ptr<SerialDisposable> inner = std::make_shared<SerialDisposable>();
            std::shared_ptr<SingleAssignmentDisposable> outer = std::make_shared<SingleAssignmentDisposable>();
            std::uint64_t latest = 0;
            bool hasInner = false;
            bool outerDone = false;
            bool stopped = false;
            void Fail(const Error& e) {
                if (stopped) return;
                stopped = true;
                down->OnError(e);
                outer->Dispose();
                inner->Dispose();
            }
        };
        auto st = std::make_shared<State>();
        st->down = o;
        auto outerObserver = Detail::Forwarder<T>(
            [st](const T& next) {
                if (st->stopped) return;
                std::uint64_t id = ++st->latest;
                st->hasInner = true;
                // Dropping the old inner stream first, so it cannot speak after the switch.
                st->inner->SetDisposable(nullptr);
                if (!next) {
                    st->Fail(std::make_exception_ptr(ArgumentNullError("source", "The stream of streams sent no stream.")));
                    return;
                }
                auto innerObserver = Detail::Forwarder<U>(
                    [st, id](const U& v) {
                        if (!st->stopped && st->latest == id) st->down->OnNext(v);
                    },
                    [st, id](const Error& e) {
                        if (st->latest == id) st->Fail(e);
                    },
                    [st, id] {
                        if (st->stopped || st->latest != id) return;
                        st->hasInner = false;
                        if (st->outerDone) {
                            st->stopped = true;
                            st->down->OnCompleted();
                        }
                    });
                auto sub = next.Subscribe(innerObserver);
                if (st->latest == id) st->inner->SetDisposable(sub);
                else sub->Dispose();
            },
            [st](const Error& e) { st->Fail(e); },
            [st] {
                if (st->stopped) return;
                st->outerDone = true;
                if (!st->hasInner) {
                    st->stopped = true;
                    st->down->OnCompleted();
                }
            });
        st->outer->SetDisposable(src->Subscribe(outerObserver));
        auto group = std::make_shared<CompositeDisposable>();
        group->Add(st->outer);
        group->Add(st->inner);
        return group;
    });
}

// ---- sharing

template <class T>
struct ConnectableObservable<T>::State {
    Observable<T> source;
    std::shared_ptr<Subject<T>> subject = std::make_shared<Subject<T>>();
    DisposablePtr connection;
    // Ref counting.
    size_t listeners = 0;
    DisposablePtr refConnection;
};

template <class T>
ConnectableObservable<T>::ConnectableObservable(Observable<T> source) : state_(std::make_shared<State>()) {
    Detail::RequireStream(source, "source");
    state_->source = std::move(source);
}

template <class T>
DisposablePtr ConnectableObservable<T>::Connect() const {
    if (!state_) throw ArgumentNullError("source");
    if (state_->connection) return state_->connection;
    auto st = state_;
    auto sad = std::make_shared<SingleAssignmentDisposable>();
    std::weak_ptr<State> weak = st;
    auto handle = Disposable::Create([weak, sad] {
        sad->Dispose();
        if (auto s = weak.lock()) s->connection.reset();
    });
    st->connection = handle;
    // The source keeps the shared state alive while connected; handles hold it weakly.
    auto feed = Detail::Forwarder<T>([st](const T& v) { st->subject->OnNext(v); },
                                     [st](const Error& e) { st->subject->OnError(e); },
                                     [st] { st->subject->OnCompleted(); });
    sad->SetDisposable(st->source.Subscribe(feed));
    return handle;
}

template <class T>
Observable<T> ConnectableObservable<T>::AsObservable() const {
    if (!state_) throw ArgumentNullError("source");
    return state_->subject->AsObservable();
}

template <class T>
Observable<T> ConnectableObservable<T>::RefCount() const {
    if (!state_) throw ArgumentNullError("source");
    auto self = *this;
    return Observable<T>::Create([self](ObserverPtr<T> o) -> DisposablePtr {
        auto st = self.state_;
        auto sub = st->subject->Subscribe(o);
        if (++st->listeners == 1) st->refConnection = self.Connect();
        std::weak_ptr<State> weak = st;
        return Disposable::Create([weak, sub] {
            sub->Dispose();
            auto s = weak.lock();
            if (s && --s->listeners == 0) {
                if (auto c = std::move(s->refConnection)) c->Dispose();
            }
        });
    });
}

template <class T>
ConnectableObservable<T> Observable<T>::Publish() const {
    return ConnectableObservable<T>(Observable(RequireSource()));
}

template <class T>
Observable<T> Observable<T>::Share() const {
    return Publish().RefCount();
}

// ---- time

template <class T>
Observable<T> Observable<T>::Throttle(Duration dueTime) const {
    if (std::isnan(dueTime.count())) throw ArgumentOutOfRangeError("dueTime", "A duration must be a number.");
    auto src = RequireSource();
    struct S final : Detail::Sink<T, T> {
        Duration due;
        std::optional<T> latest;
        std::uint64_t id = 0;
        std::shared_ptr<SerialDisposable> timer = std::make_shared<SerialDisposable>();
        S(ObserverPtr<T> d, Duration t) : Detail::Sink<T, T>(std::move(d)), due(t) {}
        void OnNext(const T& v) override {
            if (this->stopped) return;
            latest = v;
            std::uint64_t mine = ++id;
            std::weak_ptr<S> self = std::static_pointer_cast<S>(this->shared_from_this());
            timer->SetDisposable(MainThreadScheduler::Schedule(due, [self, mine] {
                auto s = self.lock();
                if (!s || s->stopped || s->id != mine || !s->latest) return;
                T out = std::move(*s->latest);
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
struct SampleState {
    ObserverPtr<T> down;
    std::optional<T> latest;
    bool sourceDone = false;
    bool stopped = false;
    std::shared_ptr<CompositeDisposable> group = std::make_shared<CompositeDisposable>();
    void Tick() {
        if (stopped) return;
        if (latest) {
            T out = std::move(*latest);
            latest.reset();
            down->OnNext(out);
        }
        if (sourceDone) Finish();
    }
    void Finish() {
        if (stopped) return;
        stopped = true;
        down->OnCompleted();
        group->Dispose();
    }
    void Fail(const Error& e) {
        if (stopped) return;
        stopped = true;
        latest.reset();
        down->OnError(e);
        group->Dispose();
    }
    ObserverPtr<T> SourceObserver(const std::shared_ptr<SampleState>& self) {
        return Forwarder<T>(
            [self](const T& v) {
                if (!self->stopped) self->latest = v;
            },
            [self](const Error& e) { self->Fail(e); }, [self] { self->sourceDone = true; });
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
        st->group->Add(src->Subscribe(st->SourceObserver(st)));
        if (!st->stopped) {
            auto ticks = Detail::Forwarder<U>([st](const U&) { st->Tick(); }, [st](const Error& e) { st->Fail(e); },
                                              [st] {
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
        struct State {
            ObserverPtr<T> down;
            bool open = false;
            bool stopped = false;
            std::shared_ptr<CompositeDisposable> group = std::make_shared<CompositeDisposable>();
            std::shared_ptr<SingleAssignmentDisposable> gate = std::make_shared<SingleAssignmentDisposable>();
        };
        auto st = std::make_shared<State>();
        st->down = o;
        st->group->Add(st->gate);
        auto gateObserver = Detail::Forwarder<U>(
            [st](const U&) {
                st->open = true;
                st->gate->Dispose();
            },
            [st](const Error& e) {
                if (st->stopped) return;
                st->stopped = true;
                st->down->OnError(e);
                st->group->Dispose();
            },
            nullptr);
        st->gate->SetDisposable(other.Subscribe(gateObserver));
        if (st->stopped) return st->group;
        auto sourceObserver = Detail::Forwarder<T>(
            [st](const T& v) {
                if (st->open && !st->stopped) st->down->OnNext(v);
            },
            [st](const Error& e) {
                if (st->stopped) return;
                st->stopped = true;
                st->down->OnError(e);
                st->group->Dispose();
            },
            [st] {
                if (st->stopped) return;
                st->stopped = true;
                st->down->OnCompleted();
                st->group->Dispose();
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
        struct State {
            ObserverPtr<T> down;
            bool stopped = false;
            std::shared_ptr<CompositeDisposable> group = std::make_shared<CompositeDisposable>();
            void Complete() {
                if (stopped) return;
                stopped = true;
                down->OnCompleted();
                group->Dispose();
            }
            void Fail(const Error& e) {
                if (stopped) return;
                stopped = true;
                down->OnError(e);
                group->Dispose();
            }
        };
        auto st = std::make_shared<State>();
        st->down = o;
        auto stopObserver = Detail::Forwarder<U>([st](const U&) { st->Complete(); }, [st](const Error& e) { st->Fail(e); },
                                                 nullptr);
        st->group->Add(other.Subscribe(stopObserver));
        if (st->stopped) return st->group;
        auto sourceObserver = Detail::Forwarder<T>(
            [st](const T& v) {
                if (!st->stopped) st->down->OnNext(v);
            },
            [st](const Error& e) { st->Fail(e); }, [st] { st->Complete(); });
        st->group->Add(src->Subscribe(sourceObserver));
        return st->group;
    });
}

// ---- repetition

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

    void Next() {
        if (subscribing) {
            again = true;
            return;
        }
        auto keep = this->shared_from_this();
        do {
            again = false;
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

#include "platform/streams/RepeatUntilDestroy.h"
