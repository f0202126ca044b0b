#pragma once
// A state machine made of components: the StateMachine and, on the same object, one State
// component per state. When the machine is created it registers its own object's states
// (not its children's) by their exact type; when it starts (at once with autoStart) the
// current state begins, and after every frame's updates a pending transition ends the
// current state and begins the requested one. Transition<T>() only records the request, a
// later one replacing it. A request for a type that no registered state has is logged
// naming the type and dropped, the current state going on.
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace ReactiveExtras::StateMachines {

class State;

class StateMachine : public Platform::Component {
public:
    // Authored.
    /// Start when the component starts; default true.
    bool autoStart = true;
    /// The current state; before the start, the state to begin with.
    Platform::Ref<State> currentState;

    static void Describe(Platform::TypeBuilder<StateMachine>& t);

    State* CurrentState() const { return currentState.Get(); }
    // Adds `state` under its exact type and makes this its machine. A second state of the
    // same type raises ArgumentError.
    void Register(State& state);
    void SetFirstState(State* firstState) { currentState = firstState; }
    void StartFsm();
    template <class T>
    void Transition() {
        _nextState = std::type_index(typeid(T));
    }

    void OnCreate() override;
    void OnStart() override;

private:
    void ApplyTransition();

    std::unordered_map<std::type_index, Platform::Ref<State>> _stateMap;
    std::optional<std::type_index> _nextState;
};

}  // namespace ReactiveExtras::StateMachines
