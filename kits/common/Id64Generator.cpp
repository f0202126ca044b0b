/*
 * Builds 64-bit ids by packing a millisecond timestamp, a datacenter number, a worker number and a
 * sequence number into one integer. GenerateId compares the clock with the time of the previous
 * id: the same millisecond advances the sequence, a later one restarts it at zero, and an earlier
 * one is an error.
 */
#include "kits/common/Id64Generator.h"

#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/CompositeFormat.h"
#include "platform/core/Errors.h"

namespace Velmo::Common {

const Platform::DateTime Id64Generator::Jan1St1970 = Platform::DateTime(1970, 1, 1);

Id64Generator::Id64Generator(std::int32_t workerId, std::int32_t datacenterId, std::int32_t sequence) {
    if (workerId < 0 || workerId > MAX_WORKER_ID)
        throw Platform::InvalidOperationError(
            Platform::Format("Worker Id can't be greater than {0} or less than 0", MAX_WORKER_ID));
    if (datacenterId < 0 || datacenterId > MAX_DATACENTER_ID)
        throw Platform::InvalidOperationError(
            Platform::Format("Datacenter Id can't be greater than {0} or less than 0", MAX_DATACENTER_ID));
    workerId_ = workerId;
    datacenterId_ = datacenterId;
    _sequence = sequence;
}

// Splits one number into worker (low five bits) and datacenter (next five): 37 gives worker 5,
// datacenter 1. The masks drop higher bits, so the full number is range-checked in the body.
Id64Generator::Id64Generator(std::int32_t generatorId, std::int32_t sequence)
    : Id64Generator(generatorId & 31, (generatorId >> 5) & 31, sequence) {
    if (generatorId < 0 || generatorId > MAX_GENERATOR_ID)
        throw Platform::InvalidOperationError(
            Platform::Format("Generator Id can't be greater than {0} or less than 0", MAX_GENERATOR_ID));
}

std::int64_t Id64Generator::CurrentMillis() {
    Platform::TimeSpan since = Platform::Clock::UtcNow() - Jan1St1970;
    return static_cast<std::int64_t>(static_cast<double>(since.Ticks()) / Platform::TimeSpan::TicksPerMillisecond);
}

// Returns the first clock reading strictly later than lastTimestamp. GenerateId calls this with
// its lock held, so other callers wait as well.
std::int64_t Id64Generator::TillNextMillis(std::int64_t lastTimestamp) {
    nextMillisecondWait_.fetch_add(1);
    std::int64_t now = CurrentMillis();
    // Spin, giving up the processor more often the longer it takes.
    for (std::uint32_t spins = 0; now <= lastTimestamp; ++spins) {
        if (spins >= 10) std::this_thread::yield();
        now = CurrentMillis();
    }
    return now;
}

std::int64_t Id64Generator::GenerateId() {
    std::lock_guard lock(_monitor);
    std::int64_t now = CurrentMillis();
    // Throws before any state changes, so a later call can succeed once the clock has caught up.
    if (now < _lastTimestamp)
        throw Platform::InvalidOperationError(Platform::Format(
            "Clock moved backwards. Refusing to generate id for {0} milliseconds", _lastTimestamp - now));
    if (now == _lastTimestamp) {
        _sequence = (_sequence + 1) & SEQUENCE_MASK;
        // A wrap to zero means this millisecond's sequence numbers are used up, and reusing zero
        // with the same timestamp could repeat an id.
        if (_sequence == 0) now = TillNextMillis(_lastTimestamp);
    } else {
        _sequence = 0;
    }
    _lastTimestamp = now;
    // Two's-complement arithmetic: bits shifted past bit 63 are lost.
    std::uint64_t id = (static_cast<std::uint64_t>(now - EPOCH) << TIMESTAMP_LEFT_SHIFT) |
                       (static_cast<std::uint64_t>(datacenterId_) << DATACENTER_ID_SHIFT) |
                       (static_cast<std::uint64_t>(workerId_) << WORKER_ID_SHIFT) | static_cast<std::uint64_t>(_sequence);
    return static_cast<std::int64_t>(id);
}

}  // namespace Velmo::Common
