/*
 * Builds each Guid from the microseconds elapsed since the epoch, the node identifier and a
 * sequence that separates ids made in the same microsecond. The public constructors reduce their
 * arguments to bytes plus a microsecond count and delegate to the private one, which checks both.
 * GenerateId holds the lock from reading the clock to filling in the Guid, so timestamp and
 * sequence change together.
 */
#include "kits/common/IdGuidGenerator.h"

#include <thread>

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

namespace Velmo::Common {

IdGuidGenerator::IdGuidGenerator() : IdGuidGenerator(std::span<const std::uint8_t>(), std::uint64_t{0}) {}
IdGuidGenerator::IdGuidGenerator(std::int64_t identifier)
    : IdGuidGenerator(std::span<const std::uint8_t>(LowBytes(identifier)), std::uint64_t{0}) {}
IdGuidGenerator::IdGuidGenerator(std::int64_t identifier, Platform::DateTime epoch)
    : IdGuidGenerator(std::span<const std::uint8_t>(LowBytes(identifier)), EpochMicros(epoch)) {}
IdGuidGenerator::IdGuidGenerator(std::span<const std::uint8_t> identifier)
    : IdGuidGenerator(identifier, std::uint64_t{0}) {}
IdGuidGenerator::IdGuidGenerator(std::span<const std::uint8_t> identifier, Platform::DateTime epoch)
    : IdGuidGenerator(identifier, EpochMicros(epoch)) {}

IdGuidGenerator::IdGuidGenerator(std::span<const std::uint8_t> identifier, std::uint64_t epochMicros) {
    if (identifier.size() > static_cast<std::size_t>(IDENTIFIER_MAX_BYTES)) throw ApplicationError("Identifier too long");
    _identifier.assign(identifier.begin(), identifier.end());
    // Zero means that no epoch was given; the constructors without one pass it.
    _epoch = epochMicros == 0 ? DEFAULT_EPOCH : epochMicros;
    // Every id would wrap around to a huge count otherwise.
    if (_epoch > NowMicros()) throw Platform::ArgumentError("The epoch lies after the current time.", "epoch");
}

// An identifier of 0x0102 becomes the bytes 02 01 00 00 00 00; the shift by 8 * i picks byte i.
std::vector<std::uint8_t> IdGuidGenerator::LowBytes(std::int64_t identifier) {
    std::vector<std::uint8_t> b(static_cast<std::size_t>(IDENTIFIER_MAX_BYTES));
    auto u = static_cast<std::uint64_t>(identifier);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(u >> (8 * i));
    return b;
}

// A tick is 100 nanoseconds, so ten make one microsecond.
std::uint64_t IdGuidGenerator::EpochMicros(Platform::DateTime epoch) {
    return static_cast<std::uint64_t>(epoch.Ticks()) / 10u;
}

std::uint64_t IdGuidGenerator::NowMicros() {
    return static_cast<std::uint64_t>(Platform::Clock::UtcNow().Ticks()) / 10u;
}

Guid IdGuidGenerator::GenerateId() {
    std::lock_guard lock(_monitor);
    std::uint64_t now = NowMicros() - _epoch;
    if (now > _lastTimestamp) {
        _lastTimestamp = now;
        _sequence = 0;
    } else if (now < _lastTimestamp) {
        // An earlier timestamp could repeat an id already handed out, so the call fails and leaves
        // the state unchanged.
        throw ApplicationError("Clock is running backwards");
    } else if (_sequence >= SEQUENCE_BIT_MASK) {
        // The 16-bit sequence is used up: wait for the next microsecond instead of repeating.
        for (std::uint32_t spins = 0; now <= _lastTimestamp; ++spins) {
            if (spins >= 10) std::this_thread::yield();
            now = NowMicros() - _epoch;
        }
        _lastTimestamp = now;
        _sequence = 0;
    } else {
        ++_sequence;
    }
    Guid g;
    // A count of 0x0001020304050607 splits into 0x00010203, 0x0405 and 0x0607.
    g.data1 = static_cast<std::uint32_t>(_lastTimestamp >> 32);
    g.data2 = static_cast<std::uint16_t>(_lastTimestamp >> 16);
    g.data3 = static_cast<std::uint16_t>(_lastTimestamp);
    // Reversed, so the least significant byte lands in data4[5]: 0x0102 puts 02 there and 01 in
    // data4[4].
    for (std::size_t i = 0; i < _identifier.size(); ++i) g.data4[5 - i] = _identifier[i];
    auto seq = static_cast<std::uint16_t>(_sequence & SEQUENCE_BIT_MASK);
    g.data4[6] = static_cast<std::uint8_t>(seq >> 8);
    g.data4[7] = static_cast<std::uint8_t>(seq);
    return g;
}

}  // namespace Velmo::Common
