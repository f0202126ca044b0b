/*
 * Runs engine frames against a steady clock, feeding each one the measured length of the loop pass
 * before it.
 */
#include "platform/core/Drivers.h"

#include <thread>

namespace Platform {

void RealClockDriver::Run(const std::function<bool()>& keepGoing) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double delta = 0.0;
    while (keepGoing()) {
        engine_.Frame(delta);
        int fps = engine_.TargetFrameRate();
        if (fps > 0) {
            // At 50 fps the frame is due 20 ms after it began.
            auto due = last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            std::this_thread::sleep_until(due);
        }
        auto now = Clock::now();
        delta = std::chrono::duration<double>(now - last).count();
        last = now;
    }
}

}  // namespace Platform
