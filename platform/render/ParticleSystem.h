#pragma once
// A simple particle effect: particles born at the object's position (a burst on play and a
// steady rate), flying out in random directions under gravity, shrinking and fading over
// their life. The random source is seeded so every run repeats.
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/RendererComponent.h"
#include "platform/render/Sprite.h"

namespace Platform {

class ParticleSystem : public RendererComponent {
public:
    // Authored.
    float duration = 1.0f;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 0.6f;
    float startSpeed = 3.0f;
    float startSize = 0.2f;
    Color startColor = Color::White();
    float gravityModifier = 1.0f;
    float rateOverTime = 0.0f;
    int burstCount = 12;
    int maxParticles = 200;
    std::uint32_t randomSeed = 1;
    Ref<Sprite> sprite;
    /// Where particles are born around the emission point: 0 the point itself, 1 anywhere in
    /// a circle of `shapeRadius` (world units) around it.
    int shape = 0;
    float shapeRadius = 0.5f;

    static void Describe(TypeBuilder<ParticleSystem>& t);

    void Play();
    // Stops emitting; live particles finish their life.
    void Stop();
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // `count` particles born at a world point, spread by the emission shape.
    void Emit(int count, Vector3 position);
    bool IsPlaying() const { return playing_; }
    // Seconds into the current cycle of playback (0 to duration; it starts again when a
    // looping system wraps). Setting it moves the playback there; negatives count as 0.
    float Time() const { return playTime_; }
    void SetTime(float seconds) { playTime_ = seconds > 0.0f ? seconds : 0.0f; }
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void OnEnable() override;
    void OnUpdate() override;
    void Draw(DrawContext& context) override;

private:
    struct Particle {
        Vector3 position, velocity;
        float age, lifetime;
    };
    float Random01();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    std::uint32_t state_ = 0;
};

}  // namespace Platform
