#pragma once
// On a pin's tap collider: a tap selects the pin above it.
#include "platform/core/AuthoredCall.h"
#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Finger.h"

namespace Quellbrook::Core {

class IStick;

class TouchableStickElement : public Platform::Component {
public:
    // Moves the pin unless it is absent or busy and not stoppable; then raises onSelect.
    void Select(const Platform::Finger& finger);
    IStick* Stick() const;

    /// Run after a tap moved the pin, with the finger's index (may be empty).
    Platform::AuthoredEvent<int> onSelect;

    void OnCreate() override;

    static void Describe(Platform::TypeBuilder<TouchableStickElement>& t);

private:
    // Run-time state: the first pin on this object or its parents.
    Platform::Ref<Platform::Component> _stick;
};

}  // namespace Quellbrook::Core
