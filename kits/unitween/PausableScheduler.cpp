/*
 * Reads an engine clock relative to a stored origin; Pause freezes the reading and Resume moves
 * the origin so that the paused span is left out.
 */
#include "kits/unitween/PausableScheduler.h"

#include "platform/core/Engine.h"

namespace Kestrelvane::UniTween {

PausableScheduler::PausableScheduler() : PausableScheduler(false) {}

PausableScheduler::PausableScheduler(bool unscaled) : _unscaled(unscaled) { _lastResumeTime = EngineTime(); }

float PausableScheduler::EngineTime() const {
    return _unscaled ? Platform::Time::UnscaledElapsed() : Platform::Time::Elapsed();
}

float PausableScheduler::Now() const { return _pauseTime ? *_pauseTime : EngineTime() - _lastResumeTime; }

void PausableScheduler::Pause() {
    if (!_pauseTime) _pauseTime = EngineTime() - _lastResumeTime;
}

void PausableScheduler::Resume() {
    if (!_pauseTime) return;
    // Paused at 2 and resumed at engine time 15, the origin becomes 13, so Now() gives 2 again.
    _lastResumeTime = EngineTime() - *_pauseTime;
    _pauseTime.reset();
}

}  // namespace Kestrelvane::UniTween
