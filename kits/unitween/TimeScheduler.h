#pragma once
// The two plain clocks: scaled game time and unscaled time, seconds since start-up.
#include "kits/unitween/IScheduler.h"

namespace Kestrelvane::UniTween {

class TimeScheduler final : public IScheduler {
public:
    float Now() const override;
    bool Paused() const override { return false; }
};

class UnscaledTimeScheduler final : public IScheduler {
public:
    float Now() const override;
    bool Paused() const override { return false; }
};

}  // namespace Kestrelvane::UniTween
