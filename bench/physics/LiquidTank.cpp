/*
 * Fills a fresh engine with a floor, two side walls, three spinning bars and n droplets, each
 * copied from a detached template. PhysicsBench.cpp creates its bare Box2D bodies in the same
 * order and compares the two height sums exactly, so a change to order, sizes or positions here
 * must be made there too.
 */
#include "bench/physics/LiquidTank.h"

#include "platform/core/Instantiate.h"
#include "platform/core/Transform.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace LiquidTank {

PlatformTank::PlatformTank(int n) {
    using namespace Platform;
    engine = std::make_unique<Engine>();
    driver = std::make_unique<FixedStepDriver>(*engine);
    // Built from templates, as levels are, so every body starts with its authored values.
    auto wallTemplate = [](Vector2 size) {
        auto t = SceneObject::CreateDetached("Wall");
        t->AddComponent<BoxCollider2D>()->SetSize(size);
        return t;
    };
    auto place = [](const SceneObject& t, Vector2 at) { return Instantiate(t, Vector3(at.x, at.y, 0), Quaternion::Identity()); };
    place(*wallTemplate({kWidth, 0.5f}), {0, -0.25f});
    // kWidth is 40 * 0.06 * 2.6 + 1 = 7.24, so the side walls centre on x = ±3.87 and their inner
    // faces stand at ±3.62, flush with the floor's ends.
    place(*wallTemplate({0.5f, 12}), {-kWidth * 0.5f - 0.25f, 6});
    place(*wallTemplate({0.5f, 12}), {kWidth * 0.5f + 0.25f, 6});
    auto bar = SceneObject::CreateDetached("Bar");
    bar->AddComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
    bar->AddComponent<BoxCollider2D>()->SetSize({1.2f, 0.1f});
    // The bars sit at x = -1.81, 0 and 1.81.
    for (int k = 0; k < 3; ++k)
        place(*bar, {-kWidth * 0.25f + k * kWidth * 0.25f, 1.0f})->GetComponent<Rigidbody2D>()->SetAngularVelocity(kBarSpin);
    auto droplet = SceneObject::CreateDetached("Droplet");
    droplet->AddComponent<Rigidbody2D>()->SetUseAutoMass(true);
    droplet->AddComponent<CircleCollider2D>()->SetRadius(kRadius);
    droplet->AddComponent<Droplet>();
    for (int i = 0; i < n; ++i) place(*droplet, ParticleAt(i));
}

PlatformTank::~PlatformTank() {
    // The driver was built on *engine, so it goes first.
    driver.reset();
    engine.reset();
}

double PlatformTank::Height() const {
    double h = 0;
    // The bars are kinematic and the walls carry no Rigidbody2D, which leaves the droplets.
    for (auto* rb : engine->FindObjectsOfType<Platform::Rigidbody2D>())
        if (rb->BodyType() == Platform::BodyType2D::Dynamic) h += rb->Position().y;
    return h;
}

PLATFORM_REGISTER_TYPE(Droplet, "Bench.Droplet")

}  // namespace LiquidTank
