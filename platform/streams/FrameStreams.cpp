/*
 * Turns frame ticks, timed schedules, object destruction and coroutines into streams. Nothing is
 * scheduled, attached or started until a subscription. Counters are made per subscription, so two
 * subscribers to one Interval each count from 0. Object streams keep a Ref and look the object up
 * again when subscribed, as it may be gone by then.
 */
#include "platform/streams/FrameStreams.h"

#include "platform/core/Engine.h"
#include "platform/streams/FrameTriggers.h"
#include "platform/streams/Lifetime.h"
#include "platform/streams/MainThreadScheduler.h"

namespace Platform::Rx {
namespace {

Observable<std::int64_t> EveryRunOf(RunnerKind kind) {
    return Observable<std::int64_t>::Create([kind](ObserverPtr<std::int64_t> o) {
        // Shared by pointer so that copies of the callback advance the same counter; the
        // post-increment makes the first value 0.
        auto count = std::make_shared<std::int64_t>(0);
        return MainThreadScheduler::EveryRun(kind, [o, count] { o->OnNext((*count)++); });
    });
}

template <class Trigger>
Observable<Unit> TicksOf(SceneObject* object) {
    Ref<SceneObject> target(object);
    return Observable<Unit>::Create([target](ObserverPtr<Unit> o) -> DisposablePtr {
        SceneObject* obj = target.Get();
        // A subscription made after the object is gone completes with no value.
        if (IsGone(obj)) {
            o->OnCompleted();
            return Disposable::Empty();
        }
        return obj->GetOrAddComponent<Trigger>()->Ticks().Subscribe(o);
    });
}

}  // namespace

Observable<std::int64_t> EveryUpdate() { return EveryRunOf(RunnerKind::Update); }
Observable<std::int64_t> EveryPhysicsStep() { return EveryRunOf(RunnerKind::PhysicsStep); }
Observable<std::int64_t> EveryEndOfFrame() { return EveryRunOf(RunnerKind::EndOfFrame); }

Observable<std::int64_t> Timer(Duration dueTime) {
    // NaN compares false with every number, so a due-time comparison would be meaningless; it is
    // refused at the call, before any subscription.
    if (std::isnan(dueTime.count())) throw ArgumentOutOfRangeError("dueTime", "A duration must be a number.");
    return Observable<std::int64_t>::Create([dueTime](ObserverPtr<std::int64_t> o) {
        return MainThreadScheduler::Schedule(dueTime, [o] {
            o->OnNext(0);
            o->OnCompleted();
        });
    });
}

Observable<std::int64_t> Timer(Duration dueTime, Duration period) {
    if (std::isnan(dueTime.count())) throw ArgumentOutOfRangeError("dueTime", "A duration must be a number.");
    if (std::isnan(period.count())) throw ArgumentOutOfRangeError("period", "A duration must be a number.");
    return Observable<std::int64_t>::Create([dueTime, period](ObserverPtr<std::int64_t> o) -> DisposablePtr {
        // Holds the one-shot first and the periodic schedule after it, so one handle covers both
        // stages.
        auto serial = std::make_shared<SerialDisposable>();
        // Weak because the serial holds the schedule's handle; a strong reference in the callback
        // could make the two keep each other alive.
        std::weak_ptr<SerialDisposable> weak = serial;
        serial->SetDisposable(MainThreadScheduler::Schedule(dueTime, [o, weak, period] {
            auto s = weak.lock();
            if (!s || s->IsDisposed()) return;
            // Starts at 1 because 0 is sent below: with a due time of 2 and a period of 0.5, 0
            // comes at about 2 s and 1 at about 2.5 s.
            auto count = std::make_shared<std::int64_t>(1);
            // Installed before 0 is sent, so an observer that disposes on the first value drops
            // the periodic schedule as well.
            s->SetDisposable(MainThreadScheduler::SchedulePeriodic(period, [o, count] { o->OnNext((*count)++); }));
            o->OnNext(0);
        }));
        return serial;
    });
}

Observable<std::int64_t> Interval(Duration period) {
    if (std::isnan(period.count())) throw ArgumentOutOfRangeError("period", "A duration must be a number.");
    return Observable<std::int64_t>::Create([period](ObserverPtr<std::int64_t> o) {
        auto count = std::make_shared<std::int64_t>(0);
        return MainThreadScheduler::SchedulePeriodic(period, [o, count] { o->OnNext((*count)++); });
    });
}

Observable<Unit> UpdateAsObservable(SceneObject* object) { return TicksOf<UpdateTrigger>(object); }
// Resolves the owner now, so the stream follows the object rather than the component.
Observable<Unit> UpdateAsObservable(Component* component) { return UpdateAsObservable(ObjectOf(component)); }
Observable<Unit> PhysicsStepAsObservable(SceneObject* object) { return TicksOf<PhysicsStepTrigger>(object); }
Observable<Unit> PhysicsStepAsObservable(Component* component) { return PhysicsStepAsObservable(ObjectOf(component)); }
Observable<Unit> LateUpdateAsObservable(SceneObject* object) { return TicksOf<LateUpdateTrigger>(object); }
Observable<Unit> LateUpdateAsObservable(Component* component) { return LateUpdateAsObservable(ObjectOf(component)); }

Observable<Unit> OnDestroyAsObservable(SceneObject* object) {
    Ref<SceneObject> target(object);
    return Observable<Unit>::Create([target](ObserverPtr<Unit> o) -> DisposablePtr {
        return WhenDestroyed(target.Get(), [o] {
            o->OnNext(Unit{});
            o->OnCompleted();
        });
    });
}

Observable<Unit> OnDestroyAsObservable(Component* component) { return OnDestroyAsObservable(ObjectOf(component)); }

namespace {
// Both parameters are by value: they live in the coroutine frame and outlast the caller, where
// references could dangle across the co_await.
Routine RunToEnd(Routine inner, ObserverPtr<Unit> o) {
    co_await std::move(inner);
    o->OnNext(Unit{});
    o->OnCompleted();
}
}  // namespace

Observable<Unit> FromRoutine(std::function<Routine()> routine) {
    Detail::RequireFunction(routine, "coroutine");
    return Observable<Unit>::Create([routine](ObserverPtr<Unit> o) -> DisposablePtr {
        // A new routine is made per subscription. The wrapper, not the routine, sends the value
        // and completion, so stopping it before the end sends neither.
        auto handle = Platform::StartDetachedRoutine(RunToEnd(routine(), o));
        return Disposable::Create([handle] { Platform::StopDetachedRoutine(handle); });
    });
}

PLATFORM_REGISTER_TYPE(UpdateTrigger, "Platform.Rx.UpdateTrigger")
PLATFORM_REGISTER_TYPE(PhysicsStepTrigger, "Platform.Rx.PhysicsStepTrigger")
PLATFORM_REGISTER_TYPE(LateUpdateTrigger, "Platform.Rx.LateUpdateTrigger")

}  // namespace Platform::Rx
