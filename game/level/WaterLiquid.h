#pragma once
// Marks a water particle; water is recognised by its tag and layer.
#include "game/level/IUnitLiquid.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Unit {

class WaterLiquid : public Platform::Component, public IUnitLiquid {
public:
    static void Describe(Platform::TypeBuilder<WaterLiquid>& t);
};

}  // namespace Quellbrook::Unit
