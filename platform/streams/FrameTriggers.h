#pragma once
// Hidden components behind the per-object tick streams: each sends one unit value in its
// phase while its object is live and completes when the object is destroyed (or, for an
// object that was never active, when its memory goes at the end of that frame).
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/streams/Subject.h"

namespace Platform::Rx {

class FrameTriggerBase : public Component {
public:
    ~FrameTriggerBase() override { ticks_.OnCompleted(); }
    Observable<Unit> Ticks() const { return ticks_.AsObservable(); }
    void OnDestroy() override { ticks_.OnCompleted(); }

protected:
    void Tick() { ticks_.OnNext(Unit{}); }

private:
    Subject<Unit> ticks_;
};

class UpdateTrigger final : public FrameTriggerBase {
public:
    static void Describe(TypeBuilder<UpdateTrigger>&) {}
    void OnUpdate() override { Tick(); }
};

class PhysicsStepTrigger final : public FrameTriggerBase {
public:
    static void Describe(TypeBuilder<PhysicsStepTrigger>&) {}
    void OnPhysicsStep() override { Tick(); }
};

class LateUpdateTrigger final : public FrameTriggerBase {
public:
    static void Describe(TypeBuilder<LateUpdateTrigger>&) {}
    void OnLateUpdate() override { Tick(); }
};

}  // namespace Platform::Rx
