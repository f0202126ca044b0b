/*
 * Gives up the processor by yielding or sleeping, and paces spin loops with a counter the caller
 * keeps.
 */
#include "kits/common/ThreadUtility.h"

#include <chrono>
#include <thread>

namespace Velmo::Common {

void ThreadUtility::Yield() { std::this_thread::yield(); }
void ThreadUtility::TakeItEasy() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

bool ThreadUtility::Wait(std::int32_t& quickIterations, std::int32_t frequency) {
    // Wrapping counter arithmetic in unsigned.
    auto before = static_cast<std::uint32_t>(quickIterations);
    quickIterations = static_cast<std::int32_t>(before + 1u);
    // The mask gives even spacing only for a power of two: 256 - 1 keeps the low eight bits.
    if ((before & (static_cast<std::uint32_t>(frequency) - 1u)) == 0) {
        Yield();
        return true;
    }
    return false;
}

}  // namespace Velmo::Common
