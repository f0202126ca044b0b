#pragma once
// A speed in path units per second, the timing of the speed-shaped tweens.
namespace Kestrelvane::UniTween {

struct Velocity {
    explicit constexpr Velocity(double perSecond) : PerSecond(perSecond) {}
    static constexpr Velocity FromPerSecond(double value) { return Velocity(value); }

    double PerSecond;
};

}  // namespace Kestrelvane::UniTween
