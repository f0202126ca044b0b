/*
 * Emits one burst from each usable emitter at a given point, and can rebuild the emitter list from
 * the particle systems in the object's hierarchy.
 */
#include "game/level/ParticleEffect.h"

#include <algorithm>

#include "kits/common/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/core/TypeBuilder.h"

namespace Quellbrook {

void ParticleEmitter::Describe(Platform::TypeBuilder<ParticleEmitter>& t) {
    t.Field("particleSystem", &ParticleEmitter::particleSystem)
        .Field("minParticle", &ParticleEmitter::minParticle)
        .Field("maxParticle", &ParticleEmitter::maxParticle);
}

void ParticleEffect::Play(Platform::Vector2 position) {
    for (const ParticleEmitter& e : emitters) {
        Platform::ParticleSystem* system = e.particleSystem.Get();
        if (system == nullptr) continue;
        // Bounds given the wrong way round count as their range all the same.
        const int lo = std::min(e.minParticle, e.maxParticle);
        const int hi = std::max(e.minParticle, e.maxParticle);
        // The + 1 makes the upper bound inclusive: bounds of 5 and 2 become lo 2 and hi 5, and
        // Next(2, 6) gives 2 to 5 particles.
        const int n = Velmo::Common::Rand::ThreadSafe().Next(lo, hi + 1);
        system->Emit(n, {position.x, position.y, 0.0f});
    }
}

void ParticleEffect::Reset() {
    // The old list is dropped first, so authored bounds are lost and each system found starts
    // again at exactly one particle.
    emitters.clear();
    for (Platform::ParticleSystem* s : GetSceneObject().GetComponentsInChildren<Platform::ParticleSystem>(true))
        emitters.push_back({Platform::Ref<Platform::ParticleSystem>(s), 1, 1});
}

void ParticleEffect::Describe(Platform::TypeBuilder<ParticleEffect>& t) { t.Field("emitters", &ParticleEffect::emitters); }

PLATFORM_REGISTER_TYPE(ParticleEffect, "Quellbrook.ParticleEffect")

}  // namespace Quellbrook
