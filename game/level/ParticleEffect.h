#pragma once
// A burst of particles at a point: each emitter's system gives a random number of particles
// between its bounds, around the point by its emission shape.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/Vector.h"

namespace Platform {
class ParticleSystem;
}

namespace Quellbrook {

struct ParticleEmitter {
    Platform::Ref<Platform::ParticleSystem> particleSystem;
    /// Particles per burst, inclusive bounds.
    int minParticle = 1;
    int maxParticle = 1;

    static void Describe(Platform::TypeBuilder<ParticleEmitter>& t);
};

class ParticleEffect : public Platform::Component {
public:
    void Play(Platform::Vector2 position);
    // One emitter per particle system on the object and below it, one particle each.
    void Reset();
    const std::vector<ParticleEmitter>& Emitters() const { return emitters; }

    static void Describe(Platform::TypeBuilder<ParticleEffect>& t);

private:
    // Authored.
    std::vector<ParticleEmitter> emitters;
};

}  // namespace Quellbrook
