#pragma once
// One state of a StateMachine, a component on the machine's own object. Begin and end
// signals tell it when it becomes and stops being current; the gated streams pass the
// object's per-frame, physics-step, after-update, GUI and debug-draw ticks only while it is
// current. Each read of a gated stream builds a new gate: subscribers that must share one
// read it once.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Errors.h"
#include "platform/streams/Observable.h"
#include "platform/streams/Subject.h"

namespace ReactiveExtras::StateMachines {

class StateMachine;

class State : public Platform::Component {
public:
    // Only derived states exist.
    ~State() override = 0;

    /// The owning machine, set when it registers this state; unset before.
    Platform::Ref<ReactiveExtras::StateMachines::StateMachine> StateMachine;

    Platform::Rx::Observable<Platform::Rx::Unit> BeginStream() const { return _begin->AsObservable(); }
    Platform::Rx::Observable<Platform::Rx::Unit> EndStream() const { return _end->AsObservable(); }
    Platform::Rx::Observable<Platform::Rx::Unit> FrameStream();
    Platform::Rx::Observable<Platform::Rx::Unit> FixedStepStream();
    Platform::Rx::Observable<Platform::Rx::Unit> LateFrameStream();
    Platform::Rx::Observable<Platform::Rx::Unit> DebugDrawStream();
    Platform::Rx::Observable<Platform::Rx::Unit> ImmediateGuiStream();

    void StateBegin() { _begin->OnNext(Platform::Rx::Unit{}); }
    void StateEnd() { _end->OnNext(Platform::Rx::Unit{}); }

protected:
    // Passes `source` from the state's next begin signal to its next end signal, then waits
    // for the next begin again (re-armed at the end of the frame of the end signal) until the
    // object is destroyed; shared among its subscribers.
    template <class T>
    Platform::Rx::Observable<T> StateStream(Platform::Rx::Observable<T> source) {
        return source.SkipUntil(BeginStream()).TakeUntil(EndStream()).RepeatUntilDestroy(this).Share();
    }
    // Asks the owning machine to switch to the state of type T after this frame's updates.
    // A state that no machine has registered raises InvalidOperationError.
    template <class T>
    void Transition();

private:
    std::shared_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> _begin = std::make_shared<Platform::Rx::Subject<Platform::Rx::Unit>>();
    std::shared_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> _end = std::make_shared<Platform::Rx::Subject<Platform::Rx::Unit>>();
};

}  // namespace ReactiveExtras::StateMachines

#include "kits/reactive/statemachines/StateMachine.h"

namespace ReactiveExtras::StateMachines {

template <class T>
void State::Transition() {
    auto* machine = StateMachine.Get();
    if (machine == nullptr) throw Platform::InvalidOperationError("the state '" + Name() + "' belongs to no state machine");
    machine->template Transition<T>();
}

}  // namespace ReactiveExtras::StateMachines
