/*
 * Connects a tap on a collider to the pin it belongs to. The pin is looked up once at creation,
 * nearest object first, and each accepted tap then moves it and raises the event.
 */
#include "game/level/TouchableStickElement.h"

#include "game/level/IStick.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeBuilder.h"

namespace Quellbrook::Core {

void TouchableStickElement::OnCreate() {
    for (Platform::SceneObject* o = &GetSceneObject(); o != nullptr; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (!c->IsDestroyed() && dynamic_cast<IStick*>(c.get()) != nullptr) {
                _stick = c.get();
                return;
            }
        }
    }
}

// The reference is held as a component, so the interface is recovered by a cast, which gives null
// when no pin was found.
IStick* TouchableStickElement::Stick() const { return dynamic_cast<IStick*>(_stick.Get()); }

void TouchableStickElement::Select(const Platform::Finger& finger) {
    IStick* stick = Stick();
    // A pin that cannot move but can be stopped still gets the call.
    if (stick == nullptr || (!stick->CanMove() && !stick->CanStopMove())) return;
    stick->Move(1.0f);
    onSelect.Invoke(finger.index);
}

void TouchableStickElement::Describe(Platform::TypeBuilder<TouchableStickElement>& t) {
    t.Field("onSelect", &TouchableStickElement::onSelect);
}

PLATFORM_REGISTER_TYPE(TouchableStickElement, "Quellbrook.Core.TouchableStickElement")

}  // namespace Quellbrook::Core
