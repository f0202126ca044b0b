#pragma once
// The xorshift128 generator shared by the common library's `Random` and the game's
// `RandomFaster`: two distinct types with one behaviour, so it is written once here.
#include <cstdint>
#include <span>

namespace Velmo::Common::Detail {

class Xorshift128 {
public:
    static constexpr double REAL_UNIT_INT = 1.0 / 2147483648.0;
    static constexpr double REAL_UNIT_UINT = 1.0 / 4294967296.0;
    static constexpr std::uint32_t Y = 842502087u;
    static constexpr std::uint32_t Z = 3579807591u;
    static constexpr std::uint32_t W = 273326509u;

    // Seeded with the millisecond tick count since system start.
    Xorshift128();
    explicit Xorshift128(std::int32_t seed);

    // Resets the state words only; a part-used NextBool buffer carries on.
    void Reinitialise(std::int32_t seed);

    std::int32_t Next();
    std::int32_t Next(std::int32_t upperBound);
    std::int32_t Next(std::int32_t lowerBound, std::int32_t upperBound);
    double NextDouble();
    void NextBytes(std::span<std::uint8_t> buffer);
    std::uint32_t NextUInt();
    std::int32_t NextInt();
    bool NextBool();

    // Milliseconds since system start, wrapped to 32 bits as the seed source expects.
    static std::int32_t TickCount();

private:
    std::uint32_t Step() {
        std::uint32_t t = _x ^ (_x << 11);
        _x = _y;
        _y = _z;
        _z = _w;
        _w = _w ^ (_w >> 19) ^ t ^ (t >> 8);
        return _w;
    }

    std::uint32_t _x = 0;
    std::uint32_t _y = Y;
    std::uint32_t _z = Z;
    std::uint32_t _w = W;
    std::uint32_t _bitBuffer = 0;
    std::uint32_t _bitMask = 1;
};

// A per-thread seed: tick count x 31 + the thread's number, wrapping.
std::int32_t ThreadSeed();

}  // namespace Velmo::Common::Detail
