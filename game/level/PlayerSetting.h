#pragma once
// The fish's tuning numbers: an authored data asset the fish's template refers to.
#include <cstdint>

#include "platform/core/DataAsset.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Quellbrook::Unit {

class PlayerSetting : public Platform::DataAsset {
public:
    /// Lava particles the fish absorbs before it dies of lava.
    int healthFire = 5;
    /// Water particles that must be in the water probe at once before the fish can win.
    int amountWater = 5;
    /// Running poison count (particles summed over frames) at which the fish dies.
    int amountPoison = 3;
    /// Frozen-liquid particles absorbed at which the fish dies.
    int amountIce = 3;
    /// Radius of the water probe, world units.
    float rangeWater = 1.0f;
    /// Size of the lava probe box, world units; its x lies along the vertical axis.
    Platform::Vector2 sizeTriggerFire{0.5f, 1.0f};
    /// Radius of the poison probe, world units.
    float rangePoison = 1.5f;
    /// Radius of the frozen-liquid probe, world units.
    float rangeIce = 1.0f;
    /// Physics layers of water, lava, poison and frozen-liquid particles; empty finds nothing.
    std::uint32_t layerWater = 0;
    std::uint32_t layerFire = 0;
    std::uint32_t layerPoison = 0;
    std::uint32_t layerIceLiquid = 0;

    static void Describe(Platform::TypeBuilder<PlayerSetting>& t);
};

}  // namespace Quellbrook::Unit
