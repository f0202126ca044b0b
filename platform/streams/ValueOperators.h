/*
 * Builds streams that transform, filter or count the values of a source stream. Typically an
 * operator checks its arguments and its source when it is called, then returns a stream that makes
 * a new local sink S for each subscriber and attaches it to the source. State such as a running
 * sum or a remaining count therefore belongs to one subscription. A sink ignores values once
 * stopped is set. It runs user functions inside Guarded but calls down->OnNext outside it, so an
 * exception thrown downstream is not taken for a failure of the user function.
 */
#pragma once
// Values and their order: Select, Where, DistinctUntilChanged, StartWith, Scan, Take, Skip, First.
// Defines operators declared in Observable.h; included from there through Operators.h.
#include <iterator>
#include <string>

#include "platform/streams/Equality.h"
#include "platform/streams/MainThreadScheduler.h"
#include "platform/streams/OperatorSupport.h"

namespace Platform::Rx {

template <class T>
template <class F>
auto Observable<T>::Select(F&& selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using R = std::decay_t<std::invoke_result_t<F&, const T&>>;
    // S stores a copy of this function, so a functor that keeps state of its own starts afresh
    // with each subscription.
    std::function<R(const T&)> sel(std::forward<F>(selector));
    Detail::RequireFunction(sel, "selector");
    auto src = RequireSource();
    struct S final : Detail::Sink<T, R> {
        std::function<R(const T&)> sel;
        S(ObserverPtr<R> d, std::function<R(const T&)> f) : Detail::Sink<T, R>(std::move(d)), sel(std::move(f)) {}
        void OnNext(const T& v) override {
            if (this->stopped) return;
            // The optional lets the result be built inside the guarded lambda without R needing a
            // default constructor. It is still empty when Guarded returns false, so the return
            // must come before the dereference.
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
            // A predicate that fails is not a rejection: the method returns before pass is looked
            // at.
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
        // Empty until the first value, which therefore passes without a call to eq. Only
        // neighbours are compared: 1, 1, 2, 1 comes out as 1, 2, 1.
        std::optional<T> last;
        S(ObserverPtr<T> d, std::function<bool(const T&, const T&)> c) : Detail::Sink<T, T>(std::move(d)), eq(std::move(c)) {}
        void OnNext(const T& v) override {
            if (this->stopped) return;
            bool same = false;
            if (!this->Guarded([&] { same = last.has_value() && eq(*last, v); })) return;
            if (same) return;
            // Stored before the value is sent on, so that a value pushed from inside the
            // observer's OnNext is compared with this one and not with an older one.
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
    // The source is placed behind the values: StartWith({1, 2}) on a source that gives 3 yields 1,
    // 2, 3.
    return FromSequence(values).Concat(Observable(RequireSource()));
}

template <class T>
Observable<T> Observable<T>::Scan(std::function<T(const T&, const T&)> accumulator) const {
    Detail::RequireFunction(accumulator, "accumulator");
    auto src = RequireSource();
    struct S final : Detail::Sink<T, T> {
        std::function<T(const T&, const T&)> acc;
        // Without a seed the first value becomes the sum and is sent on unchanged; the accumulator
        // first runs on the second value. With addition, 1, 2, 3 gives 1, 3, 6.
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
            // The observer gets a reference to a local copy, because a nested OnNext could assign
            // sum while the observer is still reading it.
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
        // Starts as this subscription's own copy of the seed. The seed itself is not sent: seed 10
        // with addition turns 1, 2 into 11, 13.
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
    // Placed after RequireSource, so a count of zero gets the same source check as other counts,
    // yet the source is not subscribed to.
    if (count == 0) return Empty<T>();
    struct S final : Detail::Sink<T, T> {
        int left;
        S(ObserverPtr<T> d, int n) : Detail::Sink<T, T>(std::move(d)), left(n) {}
        void OnNext(const T& v) override {
            if (this->stopped || left <= 0) return;
            // Counted before the value is sent on, so a value arriving from inside the observer's
            // OnNext already sees the lower count and cannot exceed the limit.
            --left;
            this->down->OnNext(v);
            // Completes together with the last value and does not wait for another: Take(2) on 5,
            // 6, 7 sends 5 and 6 and completes while handling 6.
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
            // Skip(2) on 5, 6, 7 uses up the count on 5 and 6 and sends only 7.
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
        // A source that completes before any value matched has no first value to give, so its
        // completion is turned into an error.
        void OnCompleted() override { this->SendError(Detail::NoElements()); }
    };
    return Create([src, predicate](ObserverPtr<T> o) { return Detail::Attach(src, std::make_shared<S>(o, predicate)); });
}

template <class T>
Observable<Unit> Observable<T>::AsUnitObservable() const {
    // Each value becomes one Unit, so the number and timing of the notifications stay the same.
    return Select([](const T&) { return Unit{}; });
}

}  // namespace Platform::Rx
