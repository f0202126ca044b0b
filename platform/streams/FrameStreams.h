#pragma once
// Streams driven by the frame loop: the every-frame ticks, the per-object ticks, timers on
// scaled game time and routines. All deliver on the main thread, never inside subscribe
// (except a routine, which runs up to its first wait at once).
#include <cstdint>
#include <functional>

#include "platform/core/Cancellation.h"
#include "platform/core/Routine.h"
#include "platform/streams/Observable.h"

namespace Platform {
class SceneObject;
class Component;
}  // namespace Platform

namespace Platform::Rx {

// A count 0, 1, 2, ... on every frame's update runner (physics-step runner, end-of-frame
// runner) from the first frame after the subscription's frame.
Observable<std::int64_t> EveryUpdate();
Observable<std::int64_t> EveryPhysicsStep();
Observable<std::int64_t> EveryEndOfFrame();

// One 0 at the first frame at or after `dueTime`, then completion.
Observable<std::int64_t> Timer(Duration dueTime);
// 0 at `dueTime`, then 1, 2, ... every `period` counted from the previous tick.
Observable<std::int64_t> Timer(Duration dueTime, Duration period);
// 0, 1, 2, ... every `period`; the first one period after the subscription.
Observable<std::int64_t> Interval(Duration period);

// Per-object ticks: each frame's update, physics step or after-update phase while the object
// is live; they complete when it is destroyed, and at once for an absent or destroyed one.
Observable<Unit> UpdateAsObservable(SceneObject* object);
Observable<Unit> UpdateAsObservable(Component* component);
Observable<Unit> PhysicsStepAsObservable(SceneObject* object);
Observable<Unit> PhysicsStepAsObservable(Component* component);
Observable<Unit> LateUpdateAsObservable(SceneObject* object);
Observable<Unit> LateUpdateAsObservable(Component* component);
// One value when the object is destroyed, then completion (at once for a gone object).
Observable<Unit> OnDestroyAsObservable(SceneObject* object);
Observable<Unit> OnDestroyAsObservable(Component* component);

// Runs `routine()` (made anew at each subscription) as a routine of no object; sends one
// unit value and completes when it ends. Disposing stops the routine. Errors inside the
// routine are logged by the routine runner and end it.
Observable<Unit> FromRoutine(std::function<Routine()> routine);
// The routine sends through the observer itself; the token is cancelled on disposal.
template <class T>
Observable<T> FromRoutine(std::function<Routine(ObserverPtr<T>, CancellationToken)> routine);

template <class T>
Observable<T> FromRoutine(std::function<Routine(ObserverPtr<T>, CancellationToken)> routine) {
    Detail::RequireFunction(routine, "coroutine");
    return Observable<T>::Create([routine](ObserverPtr<T> o) -> DisposablePtr {
        auto cancel = std::make_shared<CancellationDisposable>();
        auto handle = Platform::StartDetachedRoutine(routine(o, cancel->Token()));
        auto group = std::make_shared<CompositeDisposable>();
        group->Add(cancel);
        group->Add(Disposable::Create([handle] { Platform::StopDetachedRoutine(handle); }));
        return group;
    });
}

}  // namespace Platform::Rx
