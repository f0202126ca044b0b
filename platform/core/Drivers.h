#pragma once
// What advances the engine: a fixed-step driver for tests and headless runs (every frame
// the same delta, no waiting) and a real-clock driver that paces frames to the target rate.
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/core/Engine.h"

namespace Platform {

class FixedStepDriver {
public:
    explicit FixedStepDriver(Engine& engine, double delta = 1.0 / 60.0) : engine_(engine), delta_(delta) {}
    void SetDelta(double delta) { delta_ = delta; }
    double Delta() const { return delta_; }
    void Step() { engine_.Frame(delta_); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) Step();
    }
    // Steps until `done` holds or `maxFrames` have run; returns whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

private:
    Engine& engine_;
    double delta_;
};

class RealClockDriver {
public:
    explicit RealClockDriver(Engine& engine) : engine_(engine) {}
    // Runs frames until `keepGoing` returns false; each frame's delta is the measured time,
    // and frames are paced to the engine's target frame rate when it is set.
    void Run(const std::function<bool()>& keepGoing);

private:
    Engine& engine_;
};

}  // namespace Platform
