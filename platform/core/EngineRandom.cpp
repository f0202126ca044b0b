#include "platform/core/EngineRandom.h"

#include <chrono>
#include <mutex>

namespace Platform::EngineRandom {
namespace {

// xorshift128 stepped under a lock: helpers on worker threads may draw too.
struct State {
    std::mutex mutex;
    std::uint32_t x, y, z, w;
    explicit State(std::uint32_t seed) { Seed(seed); }
    void Seed(std::uint32_t seed) {
        // Spread one seed over four words (a linear congruential step each); never all zero.
        x = seed;
        y = x * 1812433253u + 1u;
        z = y * 1812433253u + 1u;
        w = z * 1812433253u + 1u;
        if ((x | y | z | w) == 0) w = 1;
    }
    std::uint32_t Next() {
        std::uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

State& Global() {
    static State s(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return s;
}

}  // namespace

float Value() {
    State& s = Global();
    std::lock_guard lock(s.mutex);
    // 23 bits over 2^23 - 1 steps, so 0 and 1 can both come out.
    constexpr std::uint32_t kMax = (1u << 23) - 1u;
    return static_cast<float>(s.Next() & kMax) / static_cast<float>(kMax);
}

int Range(int min, int max) {
    if (max <= min) return min;
    // The span in unsigned arithmetic: it can exceed INT_MAX.
    const std::uint32_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
    State& s = Global();
    std::uint32_t draw;
    {
        std::lock_guard lock(s.mutex);
        draw = s.Next();
    }
    return static_cast<int>(static_cast<std::uint32_t>(min) + draw % span);
}

float Range(float a, float b) {
    const float t = Value();
    // In double so that t = 1 gives b exactly.
    return static_cast<float>(static_cast<double>(a) + (static_cast<double>(b) - a) * t);
}

void InitState(std::uint32_t seed) {
    State& s = Global();
    std::lock_guard lock(s.mutex);
    s.Seed(seed);
}

}  // namespace Platform::EngineRandom
