/*
 * Forwards static calls to the running engine's physics world, which is looked up anew on each
 * call, so no pointer is held that could outlive an engine.
 */
#pragma once
// Shortcuts on the running engine's physics world, for game code.
#include "platform/physics/PhysicsWorld2D.h"

namespace Platform {

class Physics2D {
public:
    // Adds the world to the engine if it has none yet, so even a plain query can create it. An
    // engine must be current.
    static PhysicsWorld2D& World() { return PhysicsWorld2D::Require(); }

    static Collider2D* OverlapPoint(Vector2 point, std::uint32_t layerMask = AllLayers) {
        return World().OverlapPoint(point, layerMask);
    }
    static int OverlapCircle(Vector2 centre, float radius, std::span<Ref<Collider2D>> results,
                             std::uint32_t layerMask = AllLayers) {
        return World().OverlapCircle(centre, radius, results, layerMask);
    }
    static int OverlapBox(Vector2 centre, Vector2 size, float angle, std::span<Ref<Collider2D>> results,
                          std::uint32_t layerMask = AllLayers) {
        return World().OverlapBox(centre, size, angle, results, layerMask);
    }
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, std::uint32_t layerMask = AllLayers) {
        return World().Raycast(origin, direction, distance, layerMask);
    }
    // Like the queries, this acts on the current world, and the ignored pair is stored there.
    static void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true) { World().IgnoreCollision(a, b, ignore); }
};

}  // namespace Platform
