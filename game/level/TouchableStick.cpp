#include "game/level/TouchableStick.h"

#include "game/level/TouchableStickElement.h"
#include "platform/physics/Collider2D.h"
#include "platform/core/TypeBuilder.h"

namespace Quellbrook::Core {

void TouchableStick::TrySelect(const Platform::Finger& finger, Platform::Collider2D* collider, Platform::Vector3) {
    Select(finger, Find<TouchableStickElement>(collider));
}

void TouchableStick::Select(const Platform::Finger& finger, TouchableStickElement* element) {
    if (element != nullptr) element->Select(finger);
}

// No fields of its own: the finger select's settings are the pin tap's.
void TouchableStick::Describe(Platform::TypeBuilder<TouchableStick>& t) { t.Include<Platform::FingerSelect>(); }

PLATFORM_REGISTER_TYPE(TouchableStick, "Quellbrook.Core.TouchableStick")

}  // namespace Quellbrook::Core
