#pragma once
// The stopwatch's clocks: the duration of the current frame. Not the tween engine's clocks.

namespace Kestrelvane::Timer {

class IScheduler {
public:
    virtual ~IScheduler() = default;
    // The current frame's duration in seconds.
    virtual float Delta() const = 0;
};

// The engine's scaled frame duration.
class TimeScheduler final : public IScheduler {
public:
    float Delta() const override;
};

// The engine's unscaled frame duration: it keeps counting at a time scale of 0.
class UnscaledTimeScheduler final : public IScheduler {
public:
    float Delta() const override;
};

}  // namespace Kestrelvane::Timer
