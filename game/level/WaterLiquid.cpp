/*
 * Registers the water marker, which describes no authored fields of its own.
 */
#include "game/level/WaterLiquid.h"

namespace Quellbrook::Unit {

void WaterLiquid::Describe(Platform::TypeBuilder<WaterLiquid>&) {}

PLATFORM_REGISTER_TYPE(WaterLiquid, "Quellbrook.Unit.WaterLiquid")

}  // namespace Quellbrook::Unit
