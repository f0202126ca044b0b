/*
 * Each clock reads the platform's running time on every call and stores nothing itself.
 */
#include "kits/unitween/TimeScheduler.h"

#include "platform/core/Engine.h"

namespace Kestrelvane::UniTween {

float TimeScheduler::Now() const { return Platform::Time::Elapsed(); }
float UnscaledTimeScheduler::Now() const { return Platform::Time::UnscaledElapsed(); }

}  // namespace Kestrelvane::UniTween
