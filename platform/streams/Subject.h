#pragma once
// A plain subject: it forwards what it is sent to its current subscribers, keeps no values,
// and tells a subscriber that arrives after the end how it ended (completion or error) at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/streams/Observable.h"

namespace Platform::Rx {

namespace Detail {

// The list of a subject's subscribers. Delivery walks a snapshot, so subscribers may join
// or leave while it runs; one that left is skipped at once.
template <class T>
class SubscriberList {
public:
    struct Entry {
        ObserverPtr<T> observer;
        bool active = true;
    };
    using Snapshot = std::shared_ptr<const std::vector<std::shared_ptr<Entry>>>;

    std::shared_ptr<Entry> Add(ObserverPtr<T> observer) {
        auto e = std::make_shared<Entry>();
        e->observer = std::move(observer);
        auto next = std::make_shared<std::vector<std::shared_ptr<Entry>>>();
        next->reserve((entries_ ? entries_->size() : 0) + 1);
        if (entries_) *next = *entries_;
        next->push_back(e);
        entries_ = std::move(next);
        return e;
    }
    void Remove(const std::shared_ptr<Entry>& e) {
        e->active = false;
        if (!entries_) return;
        auto next = std::make_shared<std::vector<std::shared_ptr<Entry>>>();
        next->reserve(entries_->size());
        for (auto& x : *entries_)
            if (x != e) next->push_back(x);
        entries_ = std::move(next);
    }
    // Takes the list away (the subscribers are done with).
    Snapshot Release() {
        auto s = std::move(entries_);
        entries_.reset();
        return s;
    }
    Snapshot Current() const { return entries_; }
    size_t Count() const { return entries_ ? entries_->size() : 0; }

    template <class F>
    static void ForEach(const Snapshot& s, F&& f) {
        if (!s) return;
        for (auto& e : *s)
            if (e->active) f(*e->observer);
    }

private:
    Snapshot entries_;
};

template <class T>
struct SubjectState {
    SubscriberList<T> subscribers;
    bool stopped = false;
    bool disposed = false;
    Error error;

    void OnNext(const T& value) {
        if (stopped || disposed) return;
        SubscriberList<T>::ForEach(subscribers.Current(), [&](IObserver<T>& o) { o.OnNext(value); });
    }
    void OnError(const Error& e) {
        if (stopped || disposed) return;
        stopped = true;
        error = e;
        auto s = subscribers.Release();
        SubscriberList<T>::ForEach(s, [&](IObserver<T>& o) { o.OnError(e); });
    }
    void OnCompleted() {
        if (stopped || disposed) return;
        stopped = true;
        auto s = subscribers.Release();
        SubscriberList<T>::ForEach(s, [&](IObserver<T>& o) { o.OnCompleted(); });
    }
    void Dispose() {
        disposed = true;
        subscribers.Release();
    }
};

// Leaves a subscriber list; holds the list weakly, so it never keeps a subject alive.
template <class T, class State>
class Unsubscriber final : public IDisposable {
public:
    Unsubscriber(std::weak_ptr<State> state, std::weak_ptr<typename SubscriberList<T>::Entry> entry)
        : state_(std::move(state)), entry_(std::move(entry)) {}
    void Dispose() override {
        auto s = state_.lock();
        auto e = entry_.lock();
        state_.reset();
        entry_.reset();
        if (s && e) s->subscribers.Remove(e);
    }

private:
    std::weak_ptr<State> state_;
    std::weak_ptr<typename SubscriberList<T>::Entry> entry_;
};

template <class T>
DisposablePtr SubscribeToSubject(const std::shared_ptr<SubjectState<T>>& state, ObserverPtr<T> observer) {
    if (!observer) throw ArgumentNullError("observer");
    if (state->stopped || state->disposed) {
        if (state->error)
            observer->OnError(state->error);
        else
            observer->OnCompleted();
        return Disposable::Empty();
    }
    auto entry = state->subscribers.Add(std::move(observer));
    return std::make_shared<Unsubscriber<T, SubjectState<T>>>(state, entry);
}

template <class T>
class StateObservable final : public IObservable<T> {
public:
    explicit StateObservable(std::shared_ptr<SubjectState<T>> s) : state_(std::move(s)) {}
    DisposablePtr Subscribe(ObserverPtr<T> observer) override { return SubscribeToSubject(state_, std::move(observer)); }

private:
    std::shared_ptr<SubjectState<T>> state_;
};

template <class T>
class StateObserver final : public IObserver<T> {
public:
    explicit StateObserver(std::shared_ptr<SubjectState<T>> s) : state_(std::move(s)) {}
    void OnNext(const T& v) override { state_->OnNext(v); }
    void OnError(const Error& e) override { state_->OnError(e); }
    void OnCompleted() override { state_->OnCompleted(); }

private:
    std::shared_ptr<SubjectState<T>> state_;
};

}  // namespace Detail

// Usable as a member (by value) or shared; its streams and observer views share its state,
// so they stay valid after the subject object itself is gone. After Dispose() pushes are
// ignored and a new subscriber is told completion at once.
template <class T>
class Subject : public IObserver<T>, public IObservable<T>, public IDisposable {
public:
    Subject() : state_(std::make_shared<Detail::SubjectState<T>>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) override { state_->OnNext(value); }
    void OnError(const Error& error) override { state_->OnError(error); }
    void OnCompleted() override { state_->OnCompleted(); }
    DisposablePtr Subscribe(ObserverPtr<T> observer) override {
        return Detail::SubscribeToSubject(state_, std::move(observer));
    }
    void Dispose() override { state_->Dispose(); }

    bool HasObservers() const { return state_->subscribers.Count() > 0; }
    size_t ObserverCount() const { return state_->subscribers.Count(); }
    bool IsCompleted() const { return state_->stopped; }
    bool IsRequiredSubscribeOnCurrentThread() const { return false; }

    Observable<T> AsObservable() const { return Observable<T>(std::make_shared<Detail::StateObservable<T>>(state_)); }
    ObserverPtr<T> AsObserver() const { return std::make_shared<Detail::StateObserver<T>>(state_); }

private:
    std::shared_ptr<Detail::SubjectState<T>> state_;
};

}  // namespace Platform::Rx
