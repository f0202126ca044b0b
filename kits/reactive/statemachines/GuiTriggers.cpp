/*
 * Registers a handler with the engine when a trigger component is created and forwards each call
 * to a subject, if one exists. Teardown runs from both OnDestroy and the destructor, so its steps
 * have to tolerate being repeated.
 */
#include "kits/reactive/statemachines/GuiTriggers.h"

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace ReactiveExtras::StateMachines {

using Platform::Rx::Observable;
using Platform::Rx::Subject;
using Platform::Rx::Unit;

namespace {

// A null subject means the stream was never requested. Exceptions from subscribers are reported
// and not passed on, because this also runs in destructors, where an escaping one would end the
// program.
void Complete(const std::shared_ptr<Subject<Unit>>& subject) {
    if (!subject) return;
    try {
        subject->OnCompleted();
    } catch (...) {
        Platform::Rx::ReportUnhandledError(std::current_exception());
    }
}

// An id of 0 means no handler. The id is zeroed through the reference even when no engine is left,
// so a second call does nothing.
void RemoveHandler(std::uint64_t& id) {
    if (id == 0) return;
    if (Platform::Engine* engine = Platform::Engine::Current()) engine->GetGuiHandlers().Remove(id);
    id = 0;
}

}  // namespace

ImmediateGuiTrigger::~ImmediateGuiTrigger() { RaiseOnCompletedOnDestroy(); }

void ImmediateGuiTrigger::OnCreate() {
    // The handler reaches this component only while the registry sees it alive.
    handler_ = Platform::Engine::Require().GetGuiHandlers().AddImmediateGui(*this, [this] {
        if (onGui_) onGui_->OnNext(Unit{});
    });
}

void ImmediateGuiTrigger::OnDestroy() {
    FrameTriggerBase::OnDestroy();
    RaiseOnCompletedOnDestroy();
}

// The handler goes first, so no GUI event can reach the subject once it has completed.
void ImmediateGuiTrigger::RaiseOnCompletedOnDestroy() {
    RemoveHandler(handler_);
    Complete(onGui_);
}

// The subject is kept after completion, so later requests get that same subject and not a new one.
Observable<Unit> ImmediateGuiTrigger::ImmediateGuiAsObservable() {
    if (!onGui_) onGui_ = std::make_shared<Subject<Unit>>();
    return onGui_->AsObservable();
}

DebugDrawTrigger::~DebugDrawTrigger() { RaiseOnCompletedOnDestroy(); }

void DebugDrawTrigger::OnCreate() {
    handler_ = Platform::Engine::Require().GetGuiHandlers().AddDebugDraw(*this, [this] {
        if (onDrawGizmos_) onDrawGizmos_->OnNext(Unit{});
    });
}

// The destructor repeats this teardown, which covers a component whose OnDestroy did not run.
void DebugDrawTrigger::OnDestroy() {
    FrameTriggerBase::OnDestroy();
    RaiseOnCompletedOnDestroy();
}

void DebugDrawTrigger::RaiseOnCompletedOnDestroy() {
    RemoveHandler(handler_);
    Complete(onDrawGizmos_);
}

Observable<Unit> DebugDrawTrigger::DebugDrawAsObservable() {
    if (!onDrawGizmos_) onDrawGizmos_ = std::make_shared<Subject<Unit>>();
    return onDrawGizmos_->AsObservable();
}

}  // namespace ReactiveExtras::StateMachines

PLATFORM_REGISTER_TYPE(ReactiveExtras::StateMachines::ImmediateGuiTrigger, "ReactiveExtras.StateMachines.ImmediateGuiTrigger")
PLATFORM_REGISTER_TYPE(ReactiveExtras::StateMachines::DebugDrawTrigger, "ReactiveExtras.StateMachines.DebugDrawTrigger")
