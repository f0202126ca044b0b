/*
 * Lets several subscribers use one subscription to a source by passing its events through a
 * subject. Copies of a ConnectableObservable share one State. Connect() starts the feed from
 * source to subject, while RefCount() connects for the first listener and disconnects after the
 * last. Once the source has ended, the subject stays ended, and a later Connect() does not revive
 * it.
 */
#pragma once
// Sharing: Publish, Connect, RefCount, Share.
// Defines operators declared in Observable.h; included from there through Operators.h.
#include <iterator>
#include <string>

#include "platform/streams/Equality.h"
#include "platform/streams/MainThreadScheduler.h"
#include "platform/streams/OperatorSupport.h"

namespace Platform::Rx {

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
    // Clearing connection lets a later Connect() subscribe again. A strong pointer here would form
    // a cycle, as the state owns this handle.
    auto handle = Disposable::Create([weak, sad] {
        sad->Dispose();
        if (auto s = weak.lock()) s->connection.reset();
    });
    // Stored before the source is subscribed, so a nested Connect() returns this handle instead of
    // subscribing twice.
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
        // Joins the subject before connecting; otherwise the first listener would miss values the
        // source sends while being subscribed.
        auto sub = st->subject->Subscribe(o);
        // Two listeners take the count to 1, then 2, with one connection; as they leave it goes to
        // 1, then 0, and the connection is disposed.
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
    // A call makes its own State, so subscribers share the source only through the same returned
    // stream.
    return Publish().RefCount();
}

}  // namespace Platform::Rx
