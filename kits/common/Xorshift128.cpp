/*
 * Turns the 32-bit words of a xorshift generator into integers, ranges, doubles, bytes and
 * booleans. Each draw advances the shared four-word state through `Step`, so the order and kind of
 * calls decide the sequence that a seed produces. `NextBool` alone keeps a word between calls and
 * spends it bit by bit.
 */
#include "kits/common/Xorshift128.h"

#include <atomic>
#include <chrono>
#include <string>

#include "platform/core/Errors.h"

namespace Velmo::Common::Detail {

namespace {
constexpr std::uint32_t Low31 = 0x7FFFFFFFu;

std::int32_t AsSigned(std::uint32_t u) { return static_cast<std::int32_t>(u); }
}  // namespace

std::int32_t Xorshift128::TickCount() {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    // Going through unsigned types keeps the low 32 bits, so the count wraps and can come out
    // negative.
    return AsSigned(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms.count())));
}

// A thread takes its number on its first call and keeps it. At tick 1000, threads 1 and 2 get
// 31001 and 31002, so threads starting in the same millisecond still differ. Relaxed order is
// enough because only the number's uniqueness matters.
std::int32_t ThreadSeed() {
    static std::atomic<std::uint32_t> nextThreadNumber{1};
    thread_local const std::uint32_t threadNumber = nextThreadNumber.fetch_add(1, std::memory_order_relaxed);
    std::uint32_t ticks = static_cast<std::uint32_t>(Xorshift128::TickCount());
    return AsSigned(ticks * 31u + threadNumber);
}

Xorshift128::Xorshift128() : Xorshift128(TickCount()) {}

Xorshift128::Xorshift128(std::int32_t seed) { Reinitialise(seed); }

// Only the first word carries the seed. The other three are non-zero constants, so seed 0 works
// too; an all-zero state would yield nothing but zeros.
void Xorshift128::Reinitialise(std::int32_t seed) {
    _x = static_cast<std::uint32_t>(seed);
    _y = Y;
    _z = Z;
    _w = W;
}

// Draws again on 0x7FFFFFFF, so results run from 0 to 2147483646.
std::int32_t Xorshift128::Next() {
    std::uint32_t r = Step() & Low31;
    while (r == Low31) r = Step() & Low31;
    return AsSigned(r);
}

std::int32_t Xorshift128::Next(std::int32_t upperBound) {
    if (upperBound < 0)
        throw Platform::ArgumentOutOfRangeError("upperBound", std::to_string(upperBound), "upperBound must be >=0");
    // The fraction is at least 0 and below 1, so `upperBound` is not reached: a masked draw of
    // 1073741824 gives 0.5, and a bound of 10 then returns 5. A bound of 0 returns 0 but still
    // uses up a step.
    double r = REAL_UNIT_INT * static_cast<double>(Step() & Low31);
    return static_cast<std::int32_t>(r * upperBound);
}

std::int32_t Xorshift128::Next(std::int32_t lowerBound, std::int32_t upperBound) {
    if (upperBound < lowerBound)
        throw Platform::ArgumentOutOfRangeError("upperBound", std::to_string(upperBound), "upperBound must be >=lowerBound");
    std::uint32_t draw = Step();
    // Subtracting as unsigned avoids signed overflow; a difference above 2147483647 shows up as a
    // negative range. From -2000000000 to 2000000000 it wraps to -294967296.
    std::int32_t range = AsSigned(static_cast<std::uint32_t>(upperBound) - static_cast<std::uint32_t>(lowerBound));
    if (range >= 0) {
        double r = REAL_UNIT_INT * static_cast<double>(draw & Low31);
        return lowerBound + static_cast<std::int32_t>(r * range);
    }
    // The true difference does not fit 31 bits: scale the whole 32-bit draw over it.
    std::int64_t span = static_cast<std::int64_t>(upperBound) - static_cast<std::int64_t>(lowerBound);
    // For those same bounds the span is 4000000000; a draw of 0x80000000 is one half, the offset
    // is 2000000000 and the result 0.
    auto offset = static_cast<std::int64_t>(REAL_UNIT_UINT * static_cast<double>(draw) * static_cast<double>(span));
    return static_cast<std::int32_t>(static_cast<std::int64_t>(lowerBound) + offset);
}

double Xorshift128::NextDouble() { return REAL_UNIT_INT * static_cast<double>(Step() & Low31); }

void Xorshift128::NextBytes(std::span<std::uint8_t> buffer) {
    std::size_t i = 0;
    const std::size_t length = buffer.size();
    // Lowest byte first: 0x04030201 is stored as 1, 2, 3, 4. Writing the test as `i + 3 < length`
    // avoids an unsigned wrap for buffers shorter than 3.
    for (; i + 3 < length; i += 4) {
        std::uint32_t w = Step();
        buffer[i] = static_cast<std::uint8_t>(w);
        buffer[i + 1] = static_cast<std::uint8_t>(w >> 8);
        buffer[i + 2] = static_cast<std::uint8_t>(w >> 16);
        buffer[i + 3] = static_cast<std::uint8_t>(w >> 24);
    }
    // One more word covers the last one to three bytes; 10 bytes take three steps, 8 take two.
    if (i < length) {
        std::uint32_t w = Step();
        for (; i < length; ++i, w >>= 8) buffer[i] = static_cast<std::uint8_t>(w);
    }
}

std::uint32_t Xorshift128::NextUInt() { return Step(); }

// Unlike `Next()`, this can return 2147483647.
std::int32_t Xorshift128::NextInt() { return AsSigned(Step() & Low31); }

bool Xorshift128::NextBool() {
    // A mask of 1 means that the last bit is spent, or that nothing has been drawn yet. One word
    // serves 32 calls, from the top bit down, and a clear bit reads as true.
    if (_bitMask == 1) {
        _bitBuffer = Step();
        _bitMask = 0x80000000u;
        return (_bitBuffer & _bitMask) == 0;
    }
    _bitMask >>= 1;
    return (_bitBuffer & _bitMask) == 0;
}

}  // namespace Velmo::Common::Detail
