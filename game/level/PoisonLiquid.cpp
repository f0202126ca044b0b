/*
 * Makes a body wander by setting its velocity every frame along a heading that is drawn anew every
 * two seconds. Touching an object tagged Water or Fire turns on the effect and switches that
 * object off, while this one stays active.
 */
#include "game/level/PoisonLiquid.h"

#include <cmath>

#include "kits/common/Random.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"

void PoisonLiquid::OnStart() {
    if (Platform::SceneObject* fx = effect.Get()) fx->SetActive(false);
    rb = GetSceneObject().GetComponent<Platform::Rigidbody2D>();
}

void PoisonLiquid::OnUpdate() {
    const float dt = Platform::Time::Delta();
    if (Platform::Rigidbody2D* body = rb.Get()) body->SetVelocity(direction * speed * dt);
    timeNext -= dt;
    if (timeNext <= 0.0f) {
        // The authored timeNext covers only the first heading; later ones last 2 seconds each.
        timeNext = 2.0f;
        // Up turned about the depth axis by a whole number of degrees.
        const int degrees = Velmo::Common::Rand::ThreadSafe().Next(-360, 360);
        const double a = degrees * 3.14159265358979323846 / 180.0;
        // An angle of 0 gives (0, 1), straight up, and 90 gives (-1, 0), to the left. The length
        // is always 1, so the heading does not alter the pace.
        direction = Platform::Vector2{static_cast<float>(-std::sin(a)), static_cast<float>(std::cos(a))};
    }
}

void PoisonLiquid::OnTriggerEnter2D(const Platform::Collision2D& other) {
    if (!other.CompareOtherTag("Water") && !other.CompareOtherTag("Fire")) return;
    if (Platform::SceneObject* fx = effect.Get()) fx->SetActive(true);
    if (Platform::SceneObject* o = other.OtherObject()) o->SetActive(false);
}

void PoisonLiquid::Describe(Platform::TypeBuilder<PoisonLiquid>& t) {
    t.Field("timeNext", &PoisonLiquid::timeNext)
        .Field("speed", &PoisonLiquid::speed)
        .Field("effect", &PoisonLiquid::effect)
        .Field("direction", &PoisonLiquid::direction);
}

PLATFORM_REGISTER_TYPE(PoisonLiquid, "PoisonLiquid")
