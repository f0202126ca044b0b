#pragma once
// The clock a tween runs on. Within one frame every reading of a clock gives the same value,
// since the engine's frame time only moves between frames.
#include <memory>

namespace Kestrelvane::UniTween {

class IScheduler {
public:
    virtual ~IScheduler() = default;
    virtual float Now() const = 0;
    // While true, runs on this clock stand still.
    virtual bool Paused() const = 0;
};

using SchedulerPtr = std::shared_ptr<IScheduler>;

}  // namespace Kestrelvane::UniTween
