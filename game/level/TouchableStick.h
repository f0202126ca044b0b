#pragma once
// Tap selection of pins: a tap the selection settings accept reaches the pin through the
// touchable element found on the tapped collider.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Quellbrook::Core {

class TouchableStickElement;

class TouchableStick : public Platform::Component {
public:
    // Where the element is looked for from the tapped collider.
    enum class SearchType { Self = 0, SelfAndParents = 1, SelfAndChildren = 2 };

    void TrySelect(Platform::Vector2 finger, Platform::Component* component, Platform::Vector3 worldPosition);
    void Select(Platform::Vector2 finger, TouchableStickElement* element);

    void OnStart() override;

    static void Describe(Platform::TypeBuilder<TouchableStick>& t);

private:
    // Authored.
    /// 0 the tapped object, 1 it or its parents, 2 it or its children; any other finds none.
    int Search = 0;
    /// When not empty, the element's object must bear this tag.
    std::string RequiredTag;
};

}  // namespace Quellbrook::Core
