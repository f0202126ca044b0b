#pragma once
// Tap selection of pins: the finger select's tap rule, camera, layer mask and query find the
// collider under a tap, and the pin is reached through the touchable element that Search and
// RequiredTag find from it.
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"
#include "platform/input/Finger.h"
#include "platform/ui/FingerSelect.h"

namespace Platform {
class Collider2D;
}

namespace Quellbrook::Core {

class TouchableStickElement;

class TouchableStick : public Platform::FingerSelect {
public:
    // The collider under the tap (null: none); the world point is not used.
    void TrySelect(const Platform::Finger& finger, Platform::Collider2D* collider, Platform::Vector3 worldPosition) override;
    void Select(const Platform::Finger& finger, TouchableStickElement* element);

    static void Describe(Platform::TypeBuilder<TouchableStick>& t);
};

}  // namespace Quellbrook::Core
