/*
 * Connects a component to its owning object and the running engine, which hears of enabled changes
 * and whose scheduler stops routines. The owner may be null: GetSceneObject throws then, while
 * IsActiveAndEnabled just answers false.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"

namespace Platform {

Component::Component() = default;
Component::~Component() = default;

SceneObject& Component::GetSceneObject() const {
    if (owner_ == nullptr) throw NullReferenceError("the component is not on a scene object");
    return *owner_;
}

Transform& Component::GetTransform() const { return GetSceneObject().GetTransform(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && owner_ != nullptr && owner_->IsLive();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before creation, or on an object that is not live, only the flag is stored and the engine is
    // not told.
    if (owner_ && owner_->IsLive() && created_) {
        if (Engine* e = Engine::Current()) e->ComponentEnabledChanged(*this);
    }
}

// The defaults only tell the engine to stop calling them.
void Component::OnUpdate() { noUpdate_ = true; }
// An override that calls its base handler sets the flag as well, and would then stop being called.
void Component::OnPhysicsStep() { noPhysicsStep_ = true; }
void Component::OnLateUpdate() { noLateUpdate_ = true; }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (owner_ == nullptr || !owner_->IsLive() || IsDestroyed()) {
        Log::Warning("Routine '" + Name() + "' couldn't be started because the scene object '" +
                     (owner_ ? owner_->Name() : std::string("?")) + "' is inactive");
        return {};
    }
    return StartRoutineOn(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.State().lock()) {
        // Handles to finished routines or to another component's routines are ignored. Both locks
        // hold their objects alive during the Stop call.
        if (auto o = s->owner.lock(); o.get() == this) Engine::Require().GetScheduler().Stop(s);
    }
}

void Component::StopAllRoutines() {
    // Without an engine this does nothing, whereas stopping a single owned routine requires one.
    if (Engine* e = Engine::Current()) e->GetScheduler().StopOwnedBy(this);
}

}  // namespace Platform
