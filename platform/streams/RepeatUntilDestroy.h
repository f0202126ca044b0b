/*
 * Repeats a source while a scene object exists, waiting for the end of the frame between cycles. A
 * run per subscription goes from Subscribe() to CycleDone(), which schedules the next Subscribe()
 * or ends the stream if the target is gone. A destruction hook can also end it in the middle of a
 * cycle. The stopped flag guards these paths, so that downstream receives one end at most.
 */
#pragma once
// RepeatUntilDestroy, declared in Observable.h (included from there).
#include "platform/core/Object.h"
#include "platform/streams/Lifetime.h"
#include "platform/streams/MainThreadScheduler.h"

namespace Platform::Rx {

namespace Detail {

template <class T>
struct RepeatUntilDestroyRun : std::enable_shared_from_this<RepeatUntilDestroyRun<T>> {
    Observable<T> source;
    Ref<SceneObject> target;
    ObserverPtr<T> down;
    std::shared_ptr<SerialDisposable> cycle = std::make_shared<SerialDisposable>();
    // Separate from cycle: if the source completes inside its subscribe call, pending is filled
    // before cycle receives the finished subscription, and with one shared slot that would cancel
    // the scheduled repeat.
    std::shared_ptr<SerialDisposable> pending = std::make_shared<SerialDisposable>();
    std::shared_ptr<SingleAssignmentDisposable> hook = std::make_shared<SingleAssignmentDisposable>();
    bool stopped = false;

    void Subscribe() {
        if (stopped) return;
        auto self = this->shared_from_this();
        auto inner = Forwarder<T>(
            [self](const T& v) {
                if (!self->stopped) self->down->OnNext(v);
            },
            [self](const Error& e) {
                if (self->stopped) return;
                self->stopped = true;
                self->down->OnError(e);
                self->DisposeAll();
            },
            [self] { self->CycleDone(); });
        cycle->SetDisposable(source.Subscribe(inner));
    }
    void CycleDone() {
        if (stopped) return;
        if (IsGone(target.Get())) {
            Finish();
            return;
        }
        auto self = this->shared_from_this();
        pending->SetDisposable(MainThreadScheduler::ScheduleEndOfFrame([self] {
            if (IsGone(self->target.Get()))
                self->Finish();
            else
                self->Subscribe();
        }));
    }
    void Finish() {
        if (stopped) return;
        stopped = true;
        down->OnCompleted();
        DisposeAll();
    }
    void DisposeAll() {
        cycle->Dispose();
        pending->Dispose();
        hook->Dispose();
    }
};

}  // namespace Detail

template <class T>
Observable<T> Observable<T>::RepeatUntilDestroy(const SceneObject* object) const {
    auto self = Observable(RequireSource());
    Ref<SceneObject> target(const_cast<SceneObject*>(object));
    return Create([self, target](ObserverPtr<T> o) -> DisposablePtr {
        SceneObject* obj = target.Get();
        // Tested on subscription, not when the operator is applied, so a target lost in between
        // gives a bare completion.
        if (IsGone(obj)) {
            o->OnCompleted();
            return Disposable::Empty();
        }
        auto run = std::make_shared<Detail::RepeatUntilDestroyRun<T>>();
        run->source = self;
        run->target = target;
        run->down = o;
        // In place before the first cycle, so a target destroyed while the source is being
        // subscribed still ends the run.
        run->hook->SetDisposable(WhenDestroyed(obj, [run] { run->Finish(); }));
        run->Subscribe();
        auto group = std::make_shared<CompositeDisposable>();
        group->Add(run->cycle);
        group->Add(run->pending);
        group->Add(run->hook);
        return group;
    });
}

template <class T>
Observable<T> Observable<T>::RepeatUntilDestroy(const Component* component) const {
    RequireSource();
    // The component's object is looked up when the operator is applied, and from then on that
    // object's destruction ends the repetition.
    return RepeatUntilDestroy(static_cast<const SceneObject*>(ObjectOf(component)));
}

}  // namespace Platform::Rx
