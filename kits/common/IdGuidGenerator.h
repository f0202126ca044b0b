#pragma once
// Time-ordered GUIDs: the microseconds since an epoch (bits 63..0 across Data1, Data2 and
// Data3), a node identifier of up to 6 bytes and a 16-bit sequence in Data4. No version or
// variant bits are set. More than 65,536 ids within one microsecond wait for the next one
// rather than repeat. One lock per generator.
#include <cstdint>
#include <mutex>
#include <span>
#include <stdexcept>
#include <vector>

#include "kits/common/Guid.h"
#include "kits/common/IIdGenerator.h"
#include "platform/core/DateTime.h"

namespace Velmo::Common {

// The class library's application error.
class ApplicationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IdGuidGenerator : public IIdGenerator<Guid> {
public:
    static constexpr std::int32_t IDENTIFIER_MAX_BYTES = 6;
    static constexpr std::int32_t SEQUENCE_BITS = 16;
    static constexpr std::int64_t SEQUENCE_BIT_MASK = 65535;
    // 1970-01-01 00:00:00 in microseconds since 0001-01-01.
    static constexpr std::uint64_t DEFAULT_EPOCH = 62135596800000000ull;

    // Identifier 0, epoch 1970.
    IdGuidGenerator();
    // The identifier's low six bytes, least significant first; bits above them are dropped.
    explicit IdGuidGenerator(std::int64_t identifier);
    // An epoch of 0001-01-01 means 1970; an epoch after the clock is an argument error.
    IdGuidGenerator(std::int64_t identifier, Platform::DateTime epoch);
    // At most six bytes, least significant first ("Identifier too long" otherwise).
    explicit IdGuidGenerator(std::span<const std::uint8_t> identifier);
    IdGuidGenerator(std::span<const std::uint8_t> identifier, Platform::DateTime epoch);

    Guid GenerateId() override;

private:
    IdGuidGenerator(std::span<const std::uint8_t> identifier, std::uint64_t epochMicros);
    static std::vector<std::uint8_t> LowBytes(std::int64_t identifier);
    static std::uint64_t NowMicros();
    static std::uint64_t EpochMicros(Platform::DateTime epoch);

    std::mutex _monitor;
    std::uint64_t _epoch = DEFAULT_EPOCH;
    std::vector<std::uint8_t> _identifier;
    std::uint64_t _lastTimestamp = 0;
    std::int32_t _sequence = 0;
};

}  // namespace Velmo::Common
