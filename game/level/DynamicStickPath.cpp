/*
 * Registers the type with the described fields of Platform::TouchPath alone, adding no behaviour.
 */
#include "game/level/DynamicStickPath.h"

#include "platform/core/TypeBuilder.h"

namespace Quellbrook::Core {

void DynamicStickPath::Describe(Platform::TypeBuilder<DynamicStickPath>& t) { t.Include<Platform::TouchPath>(); }

PLATFORM_REGISTER_TYPE(DynamicStickPath, "Quellbrook.Core.DynamicStickPath")

}  // namespace Quellbrook::Core
