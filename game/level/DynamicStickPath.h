#pragma once
// The path a dynamic pin is dragged along: the touch path as it stands, placed in the scene
// under its own name.
#include "platform/core/TypeRegistry.h"
#include "platform/input/TouchPath.h"

namespace Quellbrook::Core {

class DynamicStickPath : public Platform::TouchPath {
public:
    static void Describe(Platform::TypeBuilder<DynamicStickPath>& t);
};

}  // namespace Quellbrook::Core
