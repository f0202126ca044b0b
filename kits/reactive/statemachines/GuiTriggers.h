#pragma once
// Hidden components that turn the engine's immediate-mode GUI events and its debug drawing
// into streams. Each makes its signal subject on the first request for its stream and
// completes it when its object is destroyed; nothing fires before that first request.
#include <cstdint>
#include <memory>

#include "platform/streams/FrameTriggers.h"
#include "platform/streams/Subject.h"

namespace ReactiveExtras::StateMachines {

class ImmediateGuiTrigger final : public Platform::Rx::FrameTriggerBase {
public:
    static void Describe(Platform::TypeBuilder<ImmediateGuiTrigger>&) {}
    ~ImmediateGuiTrigger() override;
    // One unit value per GUI event (several a frame: each input event and the repaint).
    Platform::Rx::Observable<Platform::Rx::Unit> ImmediateGuiAsObservable();
    void OnCreate() override;
    void OnDestroy() override;

private:
    void RaiseOnCompletedOnDestroy();
    std::shared_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> onGui_;
    std::uint64_t handler_ = 0;
};

class DebugDrawTrigger final : public Platform::Rx::FrameTriggerBase {
public:
    static void Describe(Platform::TypeBuilder<DebugDrawTrigger>&) {}
    ~DebugDrawTrigger() override;
    // One unit value a frame while the engine's debug-drawing switch is on.
    Platform::Rx::Observable<Platform::Rx::Unit> DebugDrawAsObservable();
    void OnCreate() override;
    void OnDestroy() override;

private:
    void RaiseOnCompletedOnDestroy();
    std::shared_ptr<Platform::Rx::Subject<Platform::Rx::Unit>> onDrawGizmos_;
    std::uint64_t handler_ = 0;
};

}  // namespace ReactiveExtras::StateMachines
