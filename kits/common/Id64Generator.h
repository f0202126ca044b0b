#pragma once
// Time-ordered signed 64-bit ids: milliseconds since EPOCH in bits 63..22, the datacenter
// id in 21..17, the worker id in 16..12 and a per-millisecond sequence in 11..0. Up to
// 4096 ids a millisecond; the next one spins until the UTC clock (Platform::Clock) moves
// on. One lock per generator; two generators with the same ids can hand out equal ids.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "kits/common/IIdGenerator.h"
#include "platform/core/DateTime.h"

namespace Velmo::Common {

class Id64Generator : public IIdGenerator<std::int64_t> {
public:
    // 2012-10-30 14:18:30.465 UTC, in milliseconds since 1970.
    static constexpr std::int64_t EPOCH = 1351606710465;
    static constexpr std::int32_t WORKER_ID_BITS = 5;
    static constexpr std::int32_t DATACENTER_ID_BITS = 5;
    static constexpr std::int32_t GENERATOR_ID_BITS = 10;
    static constexpr std::int64_t MAX_GENERATOR_ID = 1023;
    static constexpr std::int64_t MAX_WORKER_ID = 31;
    static constexpr std::int64_t MAX_DATACENTER_ID = 31;
    static constexpr std::int32_t SEQUENCE_BITS = 12;
    static constexpr std::int32_t WORKER_ID_SHIFT = 12;
    static constexpr std::int32_t DATACENTER_ID_SHIFT = 17;
    static constexpr std::int32_t TIMESTAMP_LEFT_SHIFT = 22;
    static constexpr std::int64_t SEQUENCE_MASK = 4095;
    static const Platform::DateTime Jan1St1970;

    // Worker and datacenter ids in 0..31 (the worker is checked first). The sequence is
    // stored but never shows: the first id opens a new millisecond.
    Id64Generator(std::int32_t workerId, std::int32_t datacenterId, std::int32_t sequence);
    // Datacenter in the upper five bits of the 10-bit generator id, worker in the lower five.
    explicit Id64Generator(std::int32_t generatorId = 0, std::int32_t sequence = 0);

    std::int64_t GenerateId() override;

    std::int32_t NextMillisecondWait() const { return nextMillisecondWait_.load(); }
    void SetNextMillisecondWait(std::int32_t v) { nextMillisecondWait_.store(v); }
    std::int64_t WorkerId() const { return workerId_; }
    std::int64_t DatacenterId() const { return datacenterId_; }

private:
    static std::int64_t CurrentMillis();
    std::int64_t TillNextMillis(std::int64_t lastTimestamp);

    std::mutex _monitor;
    std::int64_t _lastTimestamp = -1;
    std::int64_t _sequence = 0;
    std::atomic<std::int32_t> nextMillisecondWait_{0};
    std::int64_t workerId_ = 0;
    std::int64_t datacenterId_ = 0;
};

}  // namespace Velmo::Common
