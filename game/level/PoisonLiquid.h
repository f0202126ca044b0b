#pragma once
// A poison particle: it drifts, turning now and then by a random angle, and swallows the
// water and lava that enter its trigger.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"
#include "platform/physics/Collision2D.h"

namespace Platform {
class Rigidbody2D;
class SceneObject;
}  // namespace Platform

class PoisonLiquid : public Platform::Component, public Platform::ITriggerHandler2D {
public:
    Platform::Vector2 Direction() const { return direction; }
    float TimeNext() const { return timeNext; }

    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter2D(const Platform::Collision2D& other) override;

    static void Describe(Platform::TypeBuilder<PoisonLiquid>& t);

private:
    // Authored.
    /// Seconds until the next change of direction.
    float timeNext = 1.0f;
    /// Drift speed: units per second are speed × the frame's duration × the frame rate.
    float speed = 50.0f;
    /// Shown once the particle has swallowed something.
    Platform::Ref<Platform::SceneObject> effect;
    /// Direction of drift (unit length).
    Platform::Vector2 direction{0.0f, 1.0f};

    // Run-time state.
    Platform::Ref<Platform::Rigidbody2D> rb;
};
