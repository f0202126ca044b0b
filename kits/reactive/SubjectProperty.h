#pragma once
// A subject that remembers the last value pushed into it. Unlike the platform's reactive
// property, every set emits (an equal value too) and a new subscriber is sent nothing until
// the next set.
#include <memory>

#include "platform/streams/Subject.h"

namespace ReactiveExtras {

template <class T>
class ISubjectProperty : public Platform::Rx::IObserver<T>, public Platform::Rx::IObservable<T> {
public:
    virtual const T& Value() const = 0;
    virtual void SetValue(const T& value) = 0;
    virtual bool HasValue() const = 0;
};

template <class T>
class SubjectProperty : public ISubjectProperty<T> {
public:
    SubjectProperty() : _subject(std::make_shared<Platform::Rx::Subject<T>>()) {}

    const T& Value() const override { return _internalValue; }
    void SetValue(const T& value) override {
        if (!_hasValue) _hasValue = true;
        _internalValue = value;
        _subject->OnNext(value);
    }
    bool HasValue() const override { return _hasValue; }

    // Stores without emitting and without touching HasValue().
    void InternalValue(const T& value) { _internalValue = value; }

    void OnNext(const T& value) override { SetValue(value); }
    void OnError(const Platform::Rx::Error& error) override { _subject->OnError(error); }
    void OnCompleted() override { _subject->OnCompleted(); }
    Platform::Rx::DisposablePtr Subscribe(Platform::Rx::ObserverPtr<T> observer) override {
        return _subject->Subscribe(std::move(observer));
    }

    const std::shared_ptr<Platform::Rx::Subject<T>>& Subject() const { return _subject; }
    Platform::Rx::Observable<T> AsObservable() const { return _subject->AsObservable(); }

private:
    T _internalValue{};
    bool _hasValue = false;
    const std::shared_ptr<Platform::Rx::Subject<T>> _subject;
};

}  // namespace ReactiveExtras
