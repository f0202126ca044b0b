#pragma once
// Clocks that start at 0 when made and can be frozen: while paused, Now() holds the value it
// had at Pause(), and after Resume() it goes on from there.
#include <optional>

#include "kits/unitween/IScheduler.h"

namespace Kestrelvane::UniTween {

class PausableScheduler : public IScheduler {
public:
    PausableScheduler();
    float Now() const override;
    bool Paused() const override { return _pauseTime.has_value(); }
    void Pause();
    void Resume();

protected:
    explicit PausableScheduler(bool unscaled);

private:
    float EngineTime() const;

    std::optional<float> _pauseTime;
    float _lastResumeTime = 0.0f;
    bool _unscaled = false;
};

class PausableUnscaledScheduler final : public PausableScheduler {
public:
    PausableUnscaledScheduler() : PausableScheduler(true) {}
};

}  // namespace Kestrelvane::UniTween
