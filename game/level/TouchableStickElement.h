#pragma once
// On a pin's tap collider: a tap selects the pin above it.
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Quellbrook::Core {

class IStick;

class TouchableStickElement : public Platform::Component {
public:
    // Moves the pin unless it is absent or busy and not stoppable; then raises onSelect.
    void Select(Platform::Vector2 finger);
    IStick* Stick() const;

    // Raised after a tap moved the pin, with the finger's screen point.
    Platform::Event<Platform::Vector2> onSelect;

    void OnCreate() override;

    static void Describe(Platform::TypeBuilder<TouchableStickElement>& t);

private:
    // Run-time state: the first pin on this object or its parents.
    Platform::Ref<Platform::Component> _stick;
};

}  // namespace Quellbrook::Core
