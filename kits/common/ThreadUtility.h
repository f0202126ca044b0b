#pragma once
// Thread helpers: barriers, yielding, short sleeps, a spin-wait step and barrier-ordered
// reads and writes (64-bit ones are single atomic accesses).
#include <atomic>
#include <cstdint>

namespace Velmo::Common {

class ThreadUtility {
public:
    static void MemoryBarrier() { std::atomic_thread_fence(std::memory_order_seq_cst); }
    // Gives the rest of the time slice to another ready thread.
    static void Yield();
    // Sleeps one millisecond.
    static void TakeItEasy();
    // One spin-wait step: counts the call and yields when the count before it, masked by
    // frequency - 1, is 0 (calls 1, 257, 513, ... for 256). True when it yielded.
    static bool Wait(std::int32_t& quickIterations, std::int32_t frequency = 256);

    template <class T>
    static T VolatileRead(T& val) {
        T v = std::atomic_ref<T>(val).load(std::memory_order_relaxed);
        MemoryBarrier();
        return v;
    }
    template <class T>
    static void VolatileWrite(T& var, T val) {
        MemoryBarrier();
        std::atomic_ref<T>(var).store(val, std::memory_order_relaxed);
    }
};

}  // namespace Velmo::Common
