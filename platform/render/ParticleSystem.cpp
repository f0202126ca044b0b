/*
 * Keeps a flat list of live particles, ages and moves them on each update, and turns each one into
 * a tinted quad when drawn. Play and OnUpdate decide how many to add, and both Emit overloads end
 * in one loop that holds the list to maxParticles. Births draw from a single seeded number
 * sequence, so adding, removing or reordering a draw changes all later particles.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(ParticleSystem, "Platform.ParticleSystem")

namespace {
constexpr float kGravity = -9.81f;
}

float ParticleSystem::Random01() {
    // Unsigned overflow wraps, which the sequence relies on. Only the upper 24 bits are used: a
    // float holds them exactly, so the result stays below 1.
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::OnEnable() {
    // Seeded before Play, because the burst already draws from state_.
    state_ = randomSeed;
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int count) { Emit(count, GetTransform().Position()); }

void ParticleSystem::Emit(int count, Vector3 position) {
    // A birth beyond the cap is dropped, not postponed: with 195 live, a cap of 200 and a burst of
    // 12, five are born. A zero or negative count adds nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Vector3 origin = position;
        if (shape == 1 && shapeRadius > 0.0f) {
            // Uniform over the disc: the square root keeps the centre from crowding.
            float a = Random01() * 2.0f * Mathf::PI;
            float r = shapeRadius * std::sqrt(Random01());
            origin = {position.x + std::cos(a) * r, position.y + std::sin(a) * r, position.z};
        }
        float angle = Random01() * 2.0f * Mathf::PI;
        // Between half and full startSpeed: 3.0 gives 1.5 up to just under 3.0.
        float speed = startSpeed * (0.5f + 0.5f * Random01());
        particles_.push_back({origin, {std::cos(angle) * speed, std::sin(angle) * speed, 0.0f}, 0.0f, startLifetime});
    }
}

void ParticleSystem::OnUpdate() {
    float dt = Engine::Require().Delta();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already counts in this step's
        // move.
        p.velocity.y += kGravity * gravityModifier * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    playTime_ += dt;
    emitDebt_ += rateOverTime * dt;
    // Whole particles are emitted and the fraction waits: a rate of 10 at 0.25 s owes 2.5, so two
    // are born now and 0.5 carries over.
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (playTime_ >= duration) {
        if (looping) {
            playTime_ = 0.0f;
            Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Draw(DrawContext& ctx) {
    const Sprite* s = sprite.Get();
    for (const Particle& p : particles_) {
        // A lifetime of zero counts as fully aged, which avoids dividing by zero.
        float life = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
        // Half the side length, shrinking to half size at the end of life: startSize 0.2 goes from
        // 0.1 to 0.05.
        float half = startSize * (1.0f - 0.5f * life) * 0.5f;
        Color c = startColor * DrawnMaterial().color;
        c.a *= 1.0f - life;
        Vector3 corners[4] = {{p.position.x - half, p.position.y - half, 0},
                              {p.position.x + half, p.position.y - half, 0},
                              {p.position.x + half, p.position.y + half, 0},
                              {p.position.x - half, p.position.y + half, 0}};
        ctx.Quad(s ? &s->GetBitmap() : nullptr, corners, c);
    }
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Include<RendererComponent>()
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeRadius", &ParticleSystem::shapeRadius);
}

}  // namespace Platform
