#pragma once
// The pointer on 2D colliders: the screen point through the main camera into the physics
// world, whose colliders there become pointer targets (down, up, click, drag), drawn order
// first (by their sprite's sorting layer and order, or for a collider under a canvas by that
// canvas's), below any UI that covers the point.
// Colliders on the "Ignore Raycast" layer are passed over. The event system adds one; it
// does nothing while the engine has no physics world.
#include <cstdint>

#include "platform/ui/IPointerRaycaster.h"

namespace Platform {

class PhysicsPointerRaycaster final : public IPointerRaycaster {
public:
    static constexpr std::uint32_t kDefaultMask = ~(1u << 2);  // all but "Ignore Raycast"

    explicit PhysicsPointerRaycaster(std::uint32_t layerMask = kDefaultMask) : layerMask_(layerMask) {}
    std::uint32_t LayerMask() const { return layerMask_; }
    void SetLayerMask(std::uint32_t mask) { layerMask_ = mask; }

    std::vector<RaycastHit> Raycast(Vector2 screen) override;

private:
    std::uint32_t layerMask_;
};

}  // namespace Platform
