/*
 * Binds the fish's tuning numbers to the names used in authored data, with no logic of its own.
 */
#include "game/level/PlayerSetting.h"

namespace Quellbrook::Unit {

void PlayerSetting::Describe(Platform::TypeBuilder<PlayerSetting>& t) {
    // Each string has to match the name used in the assets; renaming a member is harmless to them
    // as long as its string stays the same.
    t.Field("healthFire", &PlayerSetting::healthFire)
        .Field("amountWater", &PlayerSetting::amountWater)
        .Field("amountPoison", &PlayerSetting::amountPoison)
        .Field("amountIce", &PlayerSetting::amountIce)
        .Field("rangeWater", &PlayerSetting::rangeWater)
        .Field("sizeTriggerFire", &PlayerSetting::sizeTriggerFire)
        .Field("rangePoison", &PlayerSetting::rangePoison)
        .Field("rangeIce", &PlayerSetting::rangeIce)
        .Field("layerWater", &PlayerSetting::layerWater)
        .Field("layerFire", &PlayerSetting::layerFire)
        .Field("layerPoison", &PlayerSetting::layerPoison)
        .Field("layerIceLiquid", &PlayerSetting::layerIceLiquid);
}

PLATFORM_REGISTER_TYPE(PlayerSetting, "Quellbrook.Unit.PlayerSetting")

}  // namespace Quellbrook::Unit
