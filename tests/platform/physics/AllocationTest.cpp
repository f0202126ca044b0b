// A steady world steps without allocating: contact pairs, event lists and handler sets keep
// their room from step to step, so a level full of liquid does not churn the heap each frame.
#include <gtest/gtest.h>

#include "bench/common/NewCounter.h"
#include "bench/physics/LiquidTank.h"

namespace {

long EventsHeard(const LiquidTank::PlatformTank& tank) {
    long n = 0;
    for (auto* d : tank.engine->FindObjectsOfType<LiquidTank::Droplet>()) n += d->events;
    return n;
}

TEST(SteadyTank, HundredStepsOfFiveHundredBodiesCallOperatorNewNever) {
    LiquidTank::PlatformTank tank(500);
    // Long enough for the particles to settle and the lists to reach their working size.
    tank.Step(300);
    const long heard = EventsHeard(tank);
    const std::uint64_t before = NewCounter::Calls();
    tank.Step(100);
    const std::uint64_t calls = NewCounter::Calls() - before;
    EXPECT_EQ(calls, 0u);
    // The tank was busy: every particle hears its contacts on each step.
    EXPECT_GT(EventsHeard(tank) - heard, 100L * 500L);
}

}  // namespace
