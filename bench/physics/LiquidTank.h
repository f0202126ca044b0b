#pragma once
// The physics benchmark's tank of liquid-sized circles stirred by three kinematic bars, built
// through the platform (engine frames, transforms written back, contact events handed to a
// handler on every particle). The bare Box2D copy in PhysicsBench.cpp follows this layout.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Vector.h"
#include "platform/physics/Collision2D.h"

namespace LiquidTank {

constexpr float kRadius = 0.06f;
constexpr float kBarSpin = 86.0f;  // degrees per second
constexpr int kColumns = 40;
constexpr float kWidth = kColumns * kRadius * 2.6f + 1.0f;

// Where particle i starts: rows of kColumns from the floor up.
inline Platform::Vector2 ParticleAt(int i) {
    const int col = i % kColumns, row = i / kColumns;
    return {-kWidth * 0.5f + 0.5f + col * kRadius * 2.6f, 0.5f + row * kRadius * 2.6f};
}

// Counts every contact event its particle hears.
class Droplet final : public Platform::Component, public Platform::ICollisionHandler2D {
public:
    long events = 0;
    void OnCollisionEnter2D(const Platform::Collision2D&) override { ++events; }
    void OnCollisionStay2D(const Platform::Collision2D&) override { ++events; }
    void OnCollisionExit2D(const Platform::Collision2D&) override { ++events; }
};

struct PlatformTank {
    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<Platform::FixedStepDriver> driver;
    explicit PlatformTank(int particles);
    ~PlatformTank();
    void Step(int frames) { driver->Step(frames); }
    // Sum of the particles' heights: equal to the bare tank's when both simulate alike.
    double Height() const;
};

}  // namespace LiquidTank
