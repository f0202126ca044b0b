#pragma once
// A value cell that is also a stream of its values: each new subscriber gets the current
// value at once, then every change. Writing a value equal to the held one (by
// Rx::EqualityComparer, so NaN equals NaN) sends nothing. Dispose() completes the
// subscribers; afterwards writes still store the value, and new subscribers only get completion.
#include <memory>

#include "platform/streams/Equality.h"
#include "platform/streams/Subject.h"

namespace Platform::Rx {

template <class T>
class IReadOnlyReactiveProperty : public IObservable<T> {
public:
    virtual const T& Value() const = 0;
    virtual Observable<T> AsObservable() const = 0;
};

namespace Detail {

template <class T>
struct PropertyState {
    T value{};
    SubjectState<T> subject;
};

template <class T>
class PropertyObservable final : public IObservable<T> {
public:
    explicit PropertyObservable(std::shared_ptr<PropertyState<T>> s) : state_(std::move(s)) {}
    DisposablePtr Subscribe(ObserverPtr<T> observer) override {
        if (!observer) throw ArgumentNullError("observer");
        if (state_->subject.disposed || state_->subject.stopped) {
            observer->OnCompleted();
            return Disposable::Empty();
        }
        // Joins before the current value is sent, so a change made from inside that first
        // call reaches this subscriber too.
        auto entry = state_->subject.subscribers.Add(observer);
        auto unsubscribe = std::make_shared<Unsubscriber<T, SubjectState<T>>>(
            std::shared_ptr<SubjectState<T>>(state_, &state_->subject), entry);
        try {
            T current = state_->value;
            observer->OnNext(current);
        } catch (...) {
            unsubscribe->Dispose();
            throw;
        }
        return unsubscribe;
    }

private:
    std::shared_ptr<PropertyState<T>> state_;
};

}  // namespace Detail

template <class T>
class ReadOnlyReactiveProperty;

template <class T>
class ReactiveProperty : public IReadOnlyReactiveProperty<T>, public IDisposable {
public:
    ReactiveProperty() : state_(std::make_shared<Detail::PropertyState<T>>()) {}
    explicit ReactiveProperty(T initial) : ReactiveProperty() { state_->value = std::move(initial); }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const override { return state_->value; }
    void SetValue(const T& value) {
        if (EqualityComparer<T>::Equals(state_->value, value)) return;
        SetValueAndForceNotify(value);
    }
    void SetValueAndForceNotify(const T& value) {
        state_->value = value;
        auto keep = state_;
        T sent = keep->value;
        keep->subject.OnNext(sent);
    }

    DisposablePtr Subscribe(ObserverPtr<T> observer) override { return Stream()->Subscribe(std::move(observer)); }
    Observable<T> AsObservable() const override { return Observable<T>(Stream()); }
    ReadOnlyReactiveProperty<T> AsReadOnly() const;
    bool HasObservers() const { return state_->subject.subscribers.Count() > 0; }
    void Dispose() override {
        if (state_->subject.disposed) return;
        state_->subject.OnCompleted();
        state_->subject.Dispose();
    }

private:
    friend class ReadOnlyReactiveProperty<T>;
    std::shared_ptr<IObservable<T>> Stream() const { return std::make_shared<Detail::PropertyObservable<T>>(state_); }
    std::shared_ptr<Detail::PropertyState<T>> state_;
};

// A read-only view: the same value and stream as the property it was taken from.
template <class T>
class ReadOnlyReactiveProperty : public IReadOnlyReactiveProperty<T> {
public:
    explicit ReadOnlyReactiveProperty(const ReactiveProperty<T>& property) : state_(property.state_) {}
    const T& Value() const override { return state_->value; }
    DisposablePtr Subscribe(ObserverPtr<T> observer) override {
        return Detail::PropertyObservable<T>(state_).Subscribe(std::move(observer));
    }
    Observable<T> AsObservable() const override { return Observable<T>(std::make_shared<Detail::PropertyObservable<T>>(state_)); }

private:
    std::shared_ptr<Detail::PropertyState<T>> state_;
};

template <class T>
ReadOnlyReactiveProperty<T> ReactiveProperty<T>::AsReadOnly() const {
    return ReadOnlyReactiveProperty<T>(*this);
}

}  // namespace Platform::Rx
