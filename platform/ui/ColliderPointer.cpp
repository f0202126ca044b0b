/*
 * Turns the frame's pointer events into down and up calls on collider objects, using its own
 * raycaster and no UI test. A press stores the front hit, and the next release goes to that stored
 * object without another raycast.
 */
#include "platform/ui/ColliderPointer.h"

#include <exception>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/input/InputModule.h"

namespace Platform {
namespace {

template <class F>
void Notify(SceneObject& o, F&& call) {
    for (IColliderPointerHandler* h : o.GetComponents<IColliderPointerHandler>()) {
        auto* c = dynamic_cast<Component*>(h);
        if (c != nullptr && !c->IsActiveAndEnabled()) continue;
        // Caught per handler, so one that throws does not keep the others from hearing the event.
        try {
            call(*h);
        } catch (const std::exception& e) {
            Log::Error(std::string("A collider pointer handler of '") + o.Name() + "' failed: " + e.what());
        }
    }
}

}  // namespace

void ColliderPointerEvents::OnInput() {
    InputModule* in = InputModule::Current();
    if (in == nullptr) return;
    for (const InputEvent& e : in->FrameEvents()) {
        if (e.kind == InputEventKind::PointerDown) {
            auto hits = raycaster_.Raycast(e.position);
            pressed_ = hits.empty() ? nullptr : hits.front().object.Get();
            if (SceneObject* o = pressed_.Get()) Notify(*o, [](IColliderPointerHandler& h) { h.OnColliderPointerDown(); });
        } else if (e.kind == InputEventKind::PointerUp) {
            SceneObject* o = pressed_.Get();
            // Cleared before the handlers run, so Pressed() is already null when they hear the
            // release.
            pressed_ = nullptr;
            if (o != nullptr && o->IsLive()) Notify(*o, [](IColliderPointerHandler& h) { h.OnColliderPointerUp(); });
        }
    }
}

}  // namespace Platform
