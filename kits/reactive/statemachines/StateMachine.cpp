/*
 * Runs one state at a time and switches between them in the late update. States are registered by
 * type on creation; a requested type waits in _nextState until the late-update subscription looks
 * it up, ends the current state and begins the next.
 */
#include "kits/reactive/statemachines/StateMachine.h"

#include "kits/reactive/statemachines/ObservableTriggerExtensions.h"
#include "kits/reactive/statemachines/State.h"
#include "platform/core/Log.h"
#include "platform/streams/FrameStreams.h"

namespace ReactiveExtras::StateMachines {

using Platform::Rx::Observable;
using Platform::Rx::Unit;

Observable<Unit> State::FrameStream() { return StateStream(Platform::Rx::UpdateAsObservable(this)); }
Observable<Unit> State::FixedStepStream() { return StateStream(Platform::Rx::PhysicsStepAsObservable(this)); }
Observable<Unit> State::LateFrameStream() { return StateStream(Platform::Rx::LateUpdateAsObservable(this)); }
// Reading this stream, or the GUI one, may add a trigger component to the object.
Observable<Unit> State::DebugDrawStream() { return StateStream(ObservableTriggerExtensions::DebugDrawAsObservable(this)); }
Observable<Unit> State::ImmediateGuiStream() { return StateStream(ObservableTriggerExtensions::ImmediateGuiAsObservable(this)); }

// Pure virtual in the class, yet a body is needed because derived destructors call it.
State::~State() = default;

void StateMachine::Describe(Platform::TypeBuilder<StateMachine>& t) {
    t.Field("autoStart", &StateMachine::autoStart).Field("currentState", &StateMachine::currentState);
}

// The key is the state's dynamic type, so an object can hold one state per concrete type, and a
// request for a base type does not find a derived state.
void StateMachine::Register(State& state) {
    const std::type_index type(typeid(state));
    if (_stateMap.count(type) != 0)
        throw Platform::ArgumentError("An item with the same key has already been added. Key: " +
                                      Platform::Detail::TypeDisplayName(type.name()));
    _stateMap.emplace(type, Platform::Ref<State>(&state));
    state.StateMachine = this;
}

// Registration happens here so that the map is filled before OnStart can begin the first state.
void StateMachine::OnCreate() {
    for (State* state : GetSceneObject().GetComponents<State>()) Register(*state);
}

void StateMachine::OnStart() {
    if (autoStart) StartFsm();
}

void StateMachine::StartFsm() {
    State* first = currentState.Get();
    if (first == nullptr) {
        Platform::Log::Error("Plese assign Current State via Hierachy or call SetFirstState");
        return;
    }
    first->StateBegin();
    // A Ref lets both lambdas notice that the machine is gone and do nothing.
    Platform::Ref<StateMachine> self(this);
    // Not kept: it ends with the machine's object.
    Platform::Rx::LateUpdateAsObservable(this)
        .Where([self](const Unit&) { return self.Get() != nullptr && self->_nextState.has_value(); })
        .Subscribe([self](const Unit&) {
            if (StateMachine* m = self.Get()) m->ApplyTransition();
        });
}

void StateMachine::ApplyTransition() {
    // Copied, because the request is reset before its name goes into the error message.
    const std::type_index requested = *_nextState;
    auto it = _stateMap.find(requested);
    // Null covers both an unregistered type and a registered state that no longer exists.
    State* next = it == _stateMap.end() ? nullptr : it->second.Get();
    if (next == nullptr) {
        // Checked before anything ends, so the current state goes on and the request is dropped.
        _nextState.reset();
        Platform::Log::Error("StateMachine '" + GetSceneObject().Name() + "' has no state of type " +
                             Platform::Detail::TypeDisplayName(requested.name()));
        return;
    }
    // Listeners to the end signal still see the old state in currentState, and listeners to the
    // begin signal see the new one. If the old state is gone, only the begin signal is sent.
    if (State* current = currentState.Get()) current->StateEnd();
    currentState = next;
    next->StateBegin();
    _nextState.reset();
}

}  // namespace ReactiveExtras::StateMachines

PLATFORM_REGISTER_TYPE(ReactiveExtras::StateMachines::StateMachine, "ReactiveExtras.StateMachines.StateMachine")
