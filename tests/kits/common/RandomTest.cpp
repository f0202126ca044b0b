/*
 * Pins the generator to fixed reference sequences and checks how many draws each operation uses,
 * since one extra draw would shift the numbers that follow it. The table tests start a fresh
 * generator per operation; the others compare with a twin on the same seed. Byte and boolean calls
 * share one 32-bit draw among several results, and the boolean remainder outlives a reseed. The
 * last tests cover the per-thread instances and the second generator class.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "kits/common/Random.h"
#include "kits/common/utility/RandomFaster.h"
#include "platform/core/Errors.h"

using Velmo::Common::Rand;
using Velmo::Common::Random;

// Reference values come from a separate script that follows the generator's definition
// (xorshift128 with state x = seed, y = 842502087, z = 3579807591, w = 273326509).
struct SeedCase {
    // Seeds the fresh generator for each operation, so the columns below start from the same first
    // draw.
    std::int32_t seed;
    std::array<std::uint32_t, 4> uints;
    // The low 31 bits of the draw: 2660065245 - 2147483648 = 512581597.
    std::array<std::int32_t, 4> nexts;
    // The 31-bit value scaled by the bound and cut off: 273327012 / 2^31 * 100 = 12.7 gives 12.
    std::array<std::int32_t, 4> below100;
    // The offset is cut off before the lower bound is added: 0.127 * 20 = 2.5 gives 2, and -10 + 2
    // = -8.
    std::array<std::int32_t, 4> minus10to10;
    // The span of 2^32 - 1 does not fit an int, so these values use all 32 bits of the draw.
    std::array<std::int32_t, 4> fullRange;
    double firstDouble;
    // Lowest byte first, four from a draw; the fifth, 221 for seed 0, is the low byte of the
    // second draw.
    std::array<std::uint8_t, 5> fiveBytes;
    // Read from the top bit down, with a clear bit giving true: the leading hex digit 1 of
    // 273327012 is 0001 and yields "1110".
    const char* boolsOfFirstDraw;  // '1' for true, from the first call on
};

const SeedCase kSeeds[] = {
    {0,
     {273327012u, 2660065245u, 3082852308u, 4072804168u},
     {273327012, 512581597, 935368660, 1925320520},
     {12, 23, 43, 89},
     {-8, -6, -2, 7},
     {-1874156637, 512581596, 935368659, 1925320519},
     0.1272778082638979,
     {164, 163, 74, 16, 221},
     "11101111101101010101110001011011"},
    {2147483647,
     {2429199452u, 504186933u, 926978092u, 1916934304u},
     {281715804, 504186933, 926978092, 1916934304},
     {13, 23, 43, 89},
     {-8, -6, -2, 7},
     {281715803, -1643296716, -1220505557, -230549345},
     0.13118414394557476,
     {92, 164, 202, 144, 53},
     "01101111001101010101101110100011"},
};

class FixedSequences : public ::testing::TestWithParam<SeedCase> {};

TEST_P(FixedSequences, EveryOperationMatchesTheReference) {
    const SeedCase& c = GetParam();
    Random a(c.seed);
    for (auto v : c.uints) EXPECT_EQ(a.NextUInt(), v);
    Random b(c.seed);
    for (auto v : c.nexts) EXPECT_EQ(b.Next(), v);
    Random d(c.seed);
    for (auto v : c.below100) EXPECT_EQ(d.Next(100), v);
    Random e(c.seed);
    for (auto v : c.minus10to10) EXPECT_EQ(e.Next(-10, 10), v);
    Random f(c.seed);
    for (auto v : c.fullRange)
        EXPECT_EQ(f.Next(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()), v);
    Random g(c.seed);
    // Exact comparison works because the value is a 31-bit integer over 2^31, which a double holds
    // without rounding.
    EXPECT_EQ(g.NextDouble(), c.firstDouble);
    Random h(c.seed);
    std::array<std::uint8_t, 5> bytes{};
    h.NextBytes(bytes);
    EXPECT_EQ(bytes, c.fiveBytes);
    Random k(c.seed);
    std::string bools;
    for (int i = 0; i < 32; ++i) bools += k.NextBool() ? '1' : '0';
    EXPECT_EQ(bools, c.boolsOfFirstDraw);
    Random m(c.seed);
    EXPECT_EQ(m.NextInt(), static_cast<std::int32_t>(c.uints[0] & 0x7FFFFFFFu));
}

// The cast keeps a minus sign out of the name, as test names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Seeds, FixedSequences, ::testing::ValuesIn(kSeeds),
                         [](const auto& info) { return "Seed" + std::to_string(static_cast<std::uint32_t>(info.param.seed)); });

TEST(Random, BoundsAtTheirEdges) {
    // Both start equal; the twin repeats the draws r is expected to have made, so equal next
    // values prove equal counts.
    Random r(7), twin(7);
    EXPECT_EQ(r.Next(0), 0);
    twin.NextUInt();
    EXPECT_EQ(r.NextUInt(), twin.NextUInt()) << "Next(0) still draws";

    try {
        r.Next(-1);
        FAIL() << "Next(-1) must fail";
    } catch (const Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "upperBound");
        EXPECT_EQ(e.BareMessage(), "upperBound must be >=0");
        EXPECT_EQ(e.ActualValue(), "-1");
    }
    // Equal bounds are allowed and return the bound, although the upper one is otherwise
    // exclusive.
    EXPECT_EQ(r.Next(5, 5), 5);
    try {
        r.Next(5, 4);
        FAIL() << "Next(5, 4) must fail";
    } catch (const Platform::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "upperBound");
        EXPECT_EQ(e.BareMessage(), "upperBound must be >=lowerBound");
        EXPECT_EQ(e.ActualValue(), "4");
    }
    twin.NextUInt();  // the Next(5, 5) draw; the failures drew nothing
    EXPECT_EQ(r.NextUInt(), twin.NextUInt());
}

TEST(Random, TheWholeRangeIsCovered) {
    Random r(1);
    bool positive = false, negative = false;
    // The seed is fixed, so these 200 draws are the same on each run and the sign checks cannot
    // fail by chance.
    for (int i = 0; i < 200; ++i) {
        std::int32_t v = r.Next(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        EXPECT_LT(v, std::numeric_limits<std::int32_t>::max());
        positive |= v > 0;
        negative |= v < 0;
    }
    EXPECT_TRUE(positive);
    EXPECT_TRUE(negative);
}

// Counts draws by comparing with a twin that only calls NextUInt.
int DrawsTaken(Random& r, std::int32_t seed) {
    Random probe(seed);
    // Consumes a draw of r. If it equals the probe's value at index n, r had already made n draws;
    // -1 means no match within ten.
    std::uint32_t next = r.NextUInt();
    for (int n = 0; n < 10; ++n) {
        if (probe.NextUInt() == next) return n;
    }
    return -1;
}

TEST(Random, BytesAndBooleansDrawOnlyWhenNeeded) {
    // Four bytes come from one draw and a started group costs a whole one, so 5 bytes take 2.
    for (auto [length, draws] : std::vector<std::pair<int, int>>{{0, 0}, {3, 1}, {4, 1}, {5, 2}, {8, 2}, {9, 3}}) {
        Random r(11);
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(length));
        r.NextBytes(buffer);
        EXPECT_EQ(DrawsTaken(r, 11), draws) << length << " bytes";
    }
    for (auto [calls, draws] : std::vector<std::pair<int, int>>{{1, 1}, {32, 1}, {33, 2}}) {
        Random r(11);
        for (int i = 0; i < calls; ++i) r.NextBool();
        EXPECT_EQ(DrawsTaken(r, 11), draws) << calls << " booleans";
    }
}

TEST(Random, ReinitialiseRepeatsTheSequenceButKeepsTheBooleanBuffer) {
    Random r(99);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 5; ++i) first.push_back(r.NextUInt());
    // Takes a sixth draw and uses one of its 32 bits, leaving 31 in the buffer.
    bool firstBool = r.NextBool();
    (void)firstBool;
    r.Reinitialise(99);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r.NextUInt(), first[static_cast<std::size_t>(i)]);

    // The buffered booleans continue: the next 31 calls draw nothing.
    r.Reinitialise(99);
    for (int i = 0; i < 31; ++i) r.NextBool();
    // Equal to the first value only if the 31 booleans came from the old buffer.
    EXPECT_EQ(r.NextUInt(), first[0]);
}

TEST(Random, EachThreadHasItsOwnGenerator) {
    Random* mine = &Rand::ThreadSafe();
    EXPECT_EQ(mine, &Rand::ThreadSafe());
    Random* other = nullptr;
    // join makes the write to other visible before it is read. The pointer outlives its thread, so
    // it is compared but never followed.
    std::thread([&] { other = &Rand::ThreadSafe(); }).join();
    EXPECT_NE(mine, other);
}

TEST(Random, TheGamesTwinDrawsTheSameButIsItsOwnInstance) {
    Random a(12345);
    Kestrelvane::Utility::RandomFaster b(12345);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.Next(1000), b.Next(1000));
    EXPECT_NE(static_cast<void*>(&Rand::ThreadSafe()), static_cast<void*>(&Kestrelvane::Utility::RandomInstance::This()));
}
