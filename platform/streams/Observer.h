#pragma once
// Observers: what a stream sends its values, its error or its completion to.
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/streams/Disposable.h"

namespace Platform::Rx {

using Error = std::exception_ptr;

template <class T>
class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnNext(const T& value) = 0;
    virtual void OnError(const Error& error) = 0;
    virtual void OnCompleted() = 0;
};

template <class T>
using ObserverPtr = std::shared_ptr<IObserver<T>>;

// The message of an error, for logs.
std::string DescribeError(const Error& error);
// An error that reached a subscriber without an error handler, or a handler that threw:
// it goes to the log as an error and ends that subscription only.
void ReportUnhandledError(const Error& error);

namespace Detail {

// Lets a source that loops inside its own subscribe call (Repeat, Concat over parts that end
// at once) learn that its subscriber has finished before the subscription handle exists.
class StopAware {
public:
    virtual ~StopAware() = default;
    virtual bool WantsNoMore() const = 0;
};

template <class T>
bool WantsNoMore(const ObserverPtr<T>& o) {
    auto* s = dynamic_cast<const StopAware*>(o.get());
    return s != nullptr && s->WantsNoMore();
}

template <class T>
class EmptyObserver final : public IObserver<T> {
public:
    void OnNext(const T&) override {}
    void OnError(const Error&) override {}
    void OnCompleted() override {}
};

// The observer of Subscribe(handlers): once it has finished it ignores everything, and a
// handler that throws (or an error without a handler) is logged and ends the subscription.
template <class T>
class SubscribeObserver final : public IObserver<T>, public StopAware {
public:
    SubscribeObserver(std::function<void(const T&)> onNext, std::function<void(const Error&)> onError,
                      std::function<void()> onCompleted)
        : onNext_(std::move(onNext)), onError_(std::move(onError)), onCompleted_(std::move(onCompleted)),
          subscription_(std::make_shared<SingleAssignmentDisposable>()) {}

    const std::shared_ptr<SingleAssignmentDisposable>& Subscription() const { return subscription_; }
    bool WantsNoMore() const override { return stopped_ || subscription_->IsDisposed(); }

    void OnNext(const T& value) override {
        if (stopped_ || !onNext_) return;
        try {
            onNext_(value);
        } catch (...) {
            stopped_ = true;
            ReportUnhandledError(std::current_exception());
            subscription_->Dispose();
        }
    }
    void OnError(const Error& error) override {
        if (stopped_) return;
        stopped_ = true;
        if (onError_) {
            try {
                onError_(error);
            } catch (...) {
                ReportUnhandledError(std::current_exception());
            }
        } else {
            ReportUnhandledError(error);
        }
        subscription_->Dispose();
    }
    void OnCompleted() override {
        if (stopped_) return;
        stopped_ = true;
        if (onCompleted_) {
            try {
                onCompleted_();
            } catch (...) {
                ReportUnhandledError(std::current_exception());
            }
        }
        subscription_->Dispose();
    }

private:
    std::function<void(const T&)> onNext_;
    std::function<void(const Error&)> onError_;
    std::function<void()> onCompleted_;
    std::shared_ptr<SingleAssignmentDisposable> subscription_;
    bool stopped_ = false;
};

// Plain forwarding to handlers, for operators and for observers built by hand: exceptions
// from the handlers pass to the caller.
template <class T>
class AnonymousObserver final : public IObserver<T> {
public:
    AnonymousObserver(std::function<void(const T&)> onNext, std::function<void(const Error&)> onError,
                      std::function<void()> onCompleted)
        : onNext_(std::move(onNext)), onError_(std::move(onError)), onCompleted_(std::move(onCompleted)) {}
    void OnNext(const T& value) override {
        if (onNext_) onNext_(value);
    }
    void OnError(const Error& error) override {
        if (onError_)
            onError_(error);
        else
            ReportUnhandledError(error);
    }
    void OnCompleted() override {
        if (onCompleted_) onCompleted_();
    }

private:
    std::function<void(const T&)> onNext_;
    std::function<void(const Error&)> onError_;
    std::function<void()> onCompleted_;
};

}  // namespace Detail

class Observer {
public:
    // An observer over handlers; any may be empty. An error without a handler is logged.
    template <class T>
    static ObserverPtr<T> Create(std::function<void(const T&)> onNext, std::function<void(const Error&)> onError = {},
                                 std::function<void()> onCompleted = {}) {
        return std::make_shared<Detail::AnonymousObserver<T>>(std::move(onNext), std::move(onError), std::move(onCompleted));
    }
    // An observer that ignores everything.
    template <class T>
    static ObserverPtr<T> Empty() {
        static const ObserverPtr<T> empty = std::make_shared<Detail::EmptyObserver<T>>();
        return empty;
    }
};

}  // namespace Platform::Rx
