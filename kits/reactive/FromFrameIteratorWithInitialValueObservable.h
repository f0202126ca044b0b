#pragma once
// The stream behind every tween: the initial value goes to the subscriber inside the
// subscribe call, then an iterator made for that subscription is stepped by a frame-loop
// runner until it returns false. Disposing only cancels the token handed to the iterator,
// which is expected to notice it at its next step, send completion and end.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Cancellation.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameRunner.h"
#include "platform/streams/Observable.h"

namespace ReactiveExtras {

// One step of an iterator: true to be stepped again, false when finished.
using FrameIterator = std::function<bool()>;

template <class T>
using FrameIteratorFactory = std::function<FrameIterator(Platform::Rx::ObserverPtr<T>, Platform::CancellationToken)>;

namespace Detail {
// The runner's name for the error text, or its number when it has none.
std::string FrameCountTypeName(Platform::RunnerKind kind);
}  // namespace Detail

template <class T>
class FromFrameIteratorWithInitialValueObservable final : public Platform::Rx::OperatorObservableBase<T> {
public:
    FromFrameIteratorWithInitialValueObservable(FrameIteratorFactory<T> iterator, T initialValue,
                                                Platform::RunnerKind frameCountType)
        : Platform::Rx::OperatorObservableBase<T>(false),
          initialValue(std::move(initialValue)),
          iterator(std::move(iterator)),
          frameCountType(frameCountType) {}

protected:
    Platform::Rx::DisposablePtr SubscribeCore(Platform::Rx::ObserverPtr<T> observer,
                                              Platform::Rx::DisposablePtr cancel) override {
        observer->OnNext(initialValue);
        auto inner = std::make_shared<FromFrameIterator>(observer, std::move(cancel));
        auto handle = std::make_shared<Platform::Rx::CancellationDisposable>();
        auto token = handle->Token();
        switch (frameCountType) {
            case Platform::RunnerKind::Update:
            case Platform::RunnerKind::PhysicsStep:
            case Platform::RunnerKind::EndOfFrame:
                Platform::Engine::Require().Runner(frameCountType).Add(iterator(inner, token));
                break;
            default:
                throw Platform::ArgumentError("Invalid FrameCountType:" + Detail::FrameCountTypeName(frameCountType));
        }
        return handle;
    }

private:
    class FromFrameIterator final : public Platform::Rx::OperatorObserverBase<T, T> {
    public:
        using Platform::Rx::OperatorObserverBase<T, T>::OperatorObserverBase;

        void OnNext(const T& value) override {
            try {
                this->observer->OnNext(value);
            } catch (...) {
                this->Dispose();
                throw;
            }
        }
        void OnError(const Platform::Rx::Error& error) override {
            try {
                this->observer->OnError(error);
            } catch (...) {
                this->Dispose();
                throw;
            }
            this->Dispose();
        }
        void OnCompleted() override {
            try {
                this->observer->OnCompleted();
            } catch (...) {
                this->Dispose();
                throw;
            }
            this->Dispose();
        }
    };

    const T initialValue;
    const FrameIteratorFactory<T> iterator;
    const Platform::RunnerKind frameCountType;
};

}  // namespace ReactiveExtras
