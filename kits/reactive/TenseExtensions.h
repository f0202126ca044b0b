/*
 * Sends values marked with a tense to an observer, and turns a stream of such values back into a
 * plain stream holding one tense. On the sending side the named helpers go through On, which makes
 * one OnNext call. On the reading side they go through When, which filters by tense and then drops
 * it. Streams of bare tenses use the same filter after each tense is paired with a Unit. Both
 * classes hold only static methods and keep no state.
 */
#pragma once
// Pushing values with a tense, and reading one tense back as a plain stream.
#include "kits/reactive/Tense.h"
#include "platform/streams/Unit.h"

namespace ReactiveExtras {

class TenseObserverExtensions {
public:
    // T is deduced from the observer and from the value, and the two must agree: an int literal
    // for an observer of float pairs does not compile.
    template <class T>
    static void On(Platform::Rx::IObserver<TensePair<T>>& observer, const T& value, Tense tense) {
        observer.OnNext(TensePair<T>(value, tense));
    }
    template <class T>
    static void Will(Platform::Rx::IObserver<TensePair<T>>& observer, const T& value) {
        On(observer, value, Tense::Will);
    }
    template <class T>
    static void Do(Platform::Rx::IObserver<TensePair<T>>& observer, const T& value) {
        On(observer, value, Tense::Do);
    }
    template <class T>
    static void Did(Platform::Rx::IObserver<TensePair<T>>& observer, const T& value) {
        On(observer, value, Tense::Did);
    }

    static void On(Platform::Rx::IObserver<Tense>& observer, Tense tense) { observer.OnNext(tense); }
    static void Will(Platform::Rx::IObserver<Tense>& observer) { On(observer, Tense::Will); }
    static void Do(Platform::Rx::IObserver<Tense>& observer) { On(observer, Tense::Do); }
    static void Did(Platform::Rx::IObserver<Tense>& observer) { On(observer, Tense::Did); }
};

class TenseObservableExtensions {
public:
    // Where must run before Select, because Select throws away the tense that Where tests. From
    // (5, Will), (5, Do), (5, Did), asking for Do gives a single 5.
    template <class T>
    static Platform::Rx::Observable<T> When(const Platform::Rx::Observable<TensePair<T>>& stream, Tense tense) {
        return stream.Where([tense](const TensePair<T>& p) { return p.second == tense; })
            .Select([](const TensePair<T>& p) { return p.first; });
    }
    template <class T>
    static Platform::Rx::Observable<T> WhenWill(const Platform::Rx::Observable<TensePair<T>>& stream) {
        return When(stream, Tense::Will);
    }
    template <class T>
    static Platform::Rx::Observable<T> WhenDo(const Platform::Rx::Observable<TensePair<T>>& stream) {
        return When(stream, Tense::Do);
    }
    template <class T>
    static Platform::Rx::Observable<T> WhenDid(const Platform::Rx::Observable<TensePair<T>>& stream) {
        return When(stream, Tense::Did);
    }

    // Wrapping the tense in a pair makes the inner call pick the template overload with T = Unit,
    // so this method does not call itself.
    static Platform::Rx::Observable<Platform::Rx::Unit> When(const Platform::Rx::Observable<Tense>& stream, Tense tense) {
        return When(stream.Select([](const Tense& t) { return TensePair<Platform::Rx::Unit>(Platform::Rx::Unit{}, t); }),
                    tense);
    }
    static Platform::Rx::Observable<Platform::Rx::Unit> WhenWill(const Platform::Rx::Observable<Tense>& stream) {
        return When(stream, Tense::Will);
    }
    static Platform::Rx::Observable<Platform::Rx::Unit> WhenDo(const Platform::Rx::Observable<Tense>& stream) {
        return When(stream, Tense::Do);
    }
    static Platform::Rx::Observable<Platform::Rx::Unit> WhenDid(const Platform::Rx::Observable<Tense>& stream) {
        return When(stream, Tense::Did);
    }
};

}  // namespace ReactiveExtras
