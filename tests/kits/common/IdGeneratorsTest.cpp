/*
 * Checks the identifier generators bit by bit against reference values, with time under the test's
 * control. The fixture installs a stepping clock process-wide, and the generators read it whenever
 * they make an id. A step of 0 freezes time, so ids differ in their sequence alone, while a
 * positive step lets a generator that waits for the next time unit get there. Moving the clock
 * back makes generation fail until it catches up. The encoder and string wrapper tests cover
 * turning those ids into text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "kits/common/Encoder.h"
#include "kits/common/Id64Generator.h"
#include "kits/common/IdGuidGenerator.h"
#include "kits/common/IdStringGeneratorWrapper.h"
#include "platform/core/Clock.h"

using namespace Velmo::Common;
using Platform::DateTime;
using Platform::TimeSpan;

namespace {

// A UTC clock that moves on by `step` ticks after every reading.
class SteppingClock final : public Platform::WallClock {
public:
    SteppingClock(DateTime start, std::int64_t step) : now_(start), step_(step) {}
    DateTime Now() const override { return UtcNow(); }
    // Returns the reading from before the step. Since reading moves time on, the number of
    // readings a generator makes decides when it reaches the next unit.
    DateTime UtcNow() const override {
        std::lock_guard lock(m_);
        DateTime t = now_;
        now_ = now_.AddTicks(step_);
        return t;
    }
    void Set(DateTime t) {
        std::lock_guard lock(m_);
        now_ = t;
    }

private:
    // Mutable because the clock interface's const readings must advance the time; the mutex joins
    // reading and advancing into one step.
    mutable std::mutex m_;
    mutable DateTime now_;
    std::int64_t step_;
};

class IdGenerators : public ::testing::Test {
protected:
    // Replaces the process-wide clock and returns it, so that a test can later move it with Set.
    std::shared_ptr<SteppingClock> Install(DateTime start, std::int64_t step) {
        auto c = std::make_shared<SteppingClock>(start, step);
        Platform::Clock::Set(c);
        return c;
    }
    // The installed clock is global state and would otherwise leak into the tests that follow.
    void TearDown() override { Platform::Clock::Reset(); }
};

template <class F>
std::string MessageOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    // A callable that throws nothing yields this text, so a missing exception shows up as a
    // message mismatch.
    return "<none>";
}

}  // namespace

// Reference: Python 3, ((int(datetime(2020,1,1,tzinfo=utc).timestamp()*1000) - 1351606710465) << 22)
// | (3 << 17) | (7 << 12) | 5, decoded back to 2020-01-01 00:00:00 UTC, datacenter 3, worker 7, sequence 5.
TEST_F(IdGenerators, SnowflakeLayoutMatchesTheReference) {
    // With time frozen, the six calls share one millisecond and carry the sequences 0 to 5, so the
    // last id ends in 5.
    Install(DateTime(2020, 1, 1), 0);
    Id64Generator g(7, 3, 0);
    std::int64_t first = g.GenerateId();
    std::int64_t id = 0;
    for (int i = 0; i < 5; ++i) id = g.GenerateId();
    EXPECT_EQ(first & 4095, 0);
    EXPECT_EQ(id, 948877769457430533LL);
    EXPECT_EQ(g.WorkerId(), 7);
    EXPECT_EQ(g.DatacenterId(), 3);
}

TEST_F(IdGenerators, ConstructorChecksInOrder) {
    Install(DateTime(2020, 1, 1), TimeSpan::TicksPerMillisecond);
    // Both arguments are out of range and the worker is reported, so that check comes first.
    EXPECT_EQ(MessageOf([] { Id64Generator(32, 40, 0); }), "Worker Id can't be greater than 31 or less than 0");
    EXPECT_EQ(MessageOf([] { Id64Generator(0, -1, 0); }), "Datacenter Id can't be greater than 31 or less than 0");
    EXPECT_EQ(MessageOf([] { Id64Generator(1024); }), "Generator Id can't be greater than 1023 or less than 0");
    EXPECT_EQ(MessageOf([] { Id64Generator(-1); }), "Generator Id can't be greater than 1023 or less than 0");
    EXPECT_THROW(Id64Generator(1024), Platform::InvalidOperationError);
    // A single generator id packs both parts into ten bits: the low five are the worker, the next
    // five the datacenter. So 5 means worker 5 of datacenter 0, and 1023 is 31 and 31.
    Id64Generator five(5);
    EXPECT_EQ(five.WorkerId(), 5);
    EXPECT_EQ(five.DatacenterId(), 0);
    Id64Generator all(1023);
    EXPECT_EQ((all.GenerateId() >> 12) & 1023, 1023);
    Id64Generator seq(1, 1, 7);
    // The starting sequence of 7 does not appear in the first id, which still begins its
    // millisecond at 0.
    EXPECT_EQ(seq.GenerateId() & 4095, 0);
}

TEST_F(IdGenerators, The4097thIdInAMillisecondWaitsForTheNext) {
    // One tick (100 ns) a reading: 10,000 readings a millisecond.
    DateTime start(2024, 6, 1);
    Install(start, 1);
    Id64Generator g(0);
    std::int64_t last = 0;
    // These 4096 ids use up the twelve-bit sequence while the clock stays inside one millisecond,
    // so the sequence has to equal i.
    for (int i = 0; i < 4096; ++i) {
        last = g.GenerateId();
        ASSERT_EQ(last & 4095, i);
    }
    // The sequence is exhausted, so the generator keeps reading the clock until the millisecond
    // changes and then restarts at 0. This ends only because readings advance the clock; a step of
    // 0 would loop forever. NextMillisecondWait counts the one wait.
    std::int64_t next = g.GenerateId();
    EXPECT_EQ(next & 4095, 0);
    EXPECT_EQ((next >> 22) - (last >> 22), 1);
    EXPECT_EQ(g.NextMillisecondWait(), 1);
}

TEST_F(IdGenerators, AClockSetBackRefusesUntilItCatchesUp) {
    DateTime t(2024, 6, 1);
    auto clock = Install(t, 0);
    Id64Generator g(2);
    std::int64_t a = g.GenerateId();
    // Five milliseconds back. The refused call must leave the last timestamp and sequence as they
    // were, or the id after the recovery could repeat one already given out.
    clock->Set(t.AddTicks(-5 * TimeSpan::TicksPerMillisecond));
    EXPECT_EQ(MessageOf([&] { g.GenerateId(); }),
              "Clock moved backwards. Refusing to generate id for 5 milliseconds");
    clock->Set(t);
    std::int64_t b = g.GenerateId();
    EXPECT_EQ(b, a + 1);  // the same millisecond's sequence goes on
}

TEST_F(IdGenerators, EnumeratorsEndAfterAFailure) {
    DateTime t(2024, 6, 1);
    auto clock = Install(t, TimeSpan::TicksPerMillisecond);
    Id64Generator g(0);
    auto e = g.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    std::int64_t first = e.Current();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_GT(e.Current(), first);
    // Puts the clock behind the ids already issued. The exception ends this enumerator for good,
    // so the next MoveNext returns false instead of trying again.
    clock->Set(t);
    EXPECT_THROW(e.MoveNext(), Platform::InvalidOperationError);
    EXPECT_FALSE(e.MoveNext());
    EXPECT_THROW(e.Reset(), Kestrelvane::Utility::NotSupportedError);
    int n = 0;
    // One second on, the clock is past the last id. A new enumerator on the same generator works,
    // so the failure finished the enumerator and not its source.
    clock->Set(t.AddTicks(TimeSpan::TicksPerSecond));
    for (std::int64_t id : g.GetEnumerator()) {
        EXPECT_GT(id, 0);
        // The sequence has no natural end, so the loop has to break by itself.
        if (++n == 3) break;
    }
}

// Reference: Python 3 uuid.UUID("00000000-0000-0001-0000-000000020003"): str() is the RFC 4122
// 8-4-4-4-12 lower-case text, .bytes_le is 00000000 0000 0100 0000000000020003.
TEST_F(IdGenerators, GuidLayoutMatchesTheReference) {
    DateTime epoch(2024, 1, 1);
    auto clock = Install(epoch.AddTicks(10), 0);  // 1 microsecond after the epoch
    // The id starts with the 64-bit microsecond count since the epoch, here 1, followed by a
    // 48-bit identifier, here 2, and a 16-bit sequence.
    IdGuidGenerator g(2, epoch);
    Guid a = g.GenerateId();
    g.GenerateId();
    Guid c = g.GenerateId();
    EXPECT_EQ(a.ToString(), "00000000-0000-0001-0000-000000020000");
    EXPECT_EQ(c.ToString(), "00000000-0000-0001-0000-000000020002");
    Guid d = g.GenerateId();
    EXPECT_EQ(d.ToString(), "00000000-0000-0001-0000-000000020003");
    // ToByteArray writes the first three fields low byte first, so the 1 in data3 lands in byte 6,
    // not byte 7. The last eight bytes keep their printed order.
    const std::uint8_t le[16] = {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 2, 0, 3};
    auto bytes = d.ToByteArray();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(bytes[static_cast<std::size_t>(i)], le[i]) << i;
    EXPECT_EQ(a.data4, (std::array<std::uint8_t, 8>{0, 0, 0, 0, 0, 2, 0, 0}));  // differ only in the sequence
}

TEST_F(IdGenerators, GuidIdentifiersAndEpochs) {
    DateTime now(2024, 1, 1);
    Install(now, 10);
    // Only the low 48 bits of the identifier fit, so the leading 7777 is dropped.
    IdGuidGenerator wide(0x7777112233445566LL);
    Guid w = wide.GenerateId();
    EXPECT_EQ(w.ToString().substr(19), "1122-334455660000");
    const std::uint8_t two[] = {0x01, 0x02};
    // Identifier bytes are read lowest first: 01 02 becomes 0x0201 and prints as 0201. The layout
    // has room for six bytes, so seven are refused by length.
    IdGuidGenerator shortId{std::span<const std::uint8_t>(two)};
    EXPECT_EQ(shortId.GenerateId().ToString().substr(24), "000002010000");
    const std::uint8_t seven[7] = {};
    EXPECT_EQ(MessageOf([&] { IdGuidGenerator(std::span<const std::uint8_t>(seven)); }), "Identifier too long");
    EXPECT_THROW(IdGuidGenerator(std::span<const std::uint8_t>(seven)), ApplicationError);
    // 0001-01-01 means 1970; an epoch after the clock is refused.
    IdGuidGenerator zero(1, DateTime());
    IdGuidGenerator unix(1, DateTime(1970, 1, 1));
    Guid z = zero.GenerateId(), u = unix.GenerateId();
    // The clock moves a microsecond per reading, so the full ids differ. data1 is the top half of
    // the 64-bit count and changes about every 71 minutes, which makes it enough to compare the
    // epochs.
    EXPECT_EQ(z.data1, u.data1);
    try {
        IdGuidGenerator(1, DateTime(2030, 1, 1));
        ADD_FAILURE();
    } catch (const Platform::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "epoch");
    }
}

TEST_F(IdGenerators, GuidClockBackwardsAndSequenceOverflow) {
    DateTime t(2024, 1, 1);
    auto clock = Install(t, 0);
    IdGuidGenerator g(5);
    Guid first = g.GenerateId();
    clock->Set(t.AddTicks(-10));
    EXPECT_EQ(MessageOf([&] { g.GenerateId(); }), "Clock is running backwards");
    clock->Set(t);
    // Together with the first id this uses all 65,536 values of the 16-bit sequence within one
    // frozen microsecond.
    for (int i = 1; i <= 65535; ++i) g.GenerateId();
    // The 65,537th id of one microsecond waits for the next instead of repeating the first.
    auto stepping = Install(t, 1);
    // The existing generator picks up the clock just installed. At one tick a reading, ten
    // readings bring the next microsecond and end its wait.
    Guid next = g.GenerateId();
    EXPECT_NE(next, first);
    EXPECT_EQ(next.data4[6], 0);
    EXPECT_EQ(next.data4[7], 0);
    EXPECT_GT(next.data3, first.data3);
}

// Reference: Python 3 int(text, 32) of each text (two's complement for the negatives).
TEST(Encoder, Base32Table) {
    struct Case { std::int64_t n; const char* text; };
    // Digits run from 0 to 9 and A to V, five bits at a time. Thirteen digits span 65 bits, so the
    // top digit of a negative number includes a copy of the sign bit: INT64_MIN starts with O, 24,
    // rather than 8.
    const Case cases[] = {{0, "0"}, {31, "V"}, {32, "10"}, {123456789, "3LNJ8L"},
                          {INT64_MAX, "7VVVVVVVVVVVV"}, {-1, "VVVVVVVVVVVVV"}, {-32, "VVVVVVVVVVVV0"},
                          {INT64_MIN, "O000000000000"}};
    for (const Case& c : cases) EXPECT_EQ(Encoder::Encode32(c.n), c.text) << c.n;
    EXPECT_EQ(Encoder::Encode32(0, true), "0000000000000");
    EXPECT_EQ(Encoder::Encode32(32, true), "0000000000010");
}

TEST_F(IdGenerators, StringWrapperPrefixesConvertedIds) {
    Install(DateTime(2020, 1, 1), TimeSpan::TicksPerMillisecond);
    auto base = std::make_shared<Id64Generator>(0);
    IdStringGeneratorWrapper b32(base, IdStringGeneratorWrapper::Base32LeadingZero, "user-");
    std::string s = b32.GenerateId();
    EXPECT_EQ(s.substr(0, 5), "user-");
    // Five characters of prefix plus the padded base-32 width, so the length does not depend on
    // the id.
    EXPECT_EQ(s.size(), 5u + 13u);
    IdStringGeneratorWrapper hex(base, IdStringGeneratorWrapper::LowerHex);
    std::string h = hex.GenerateId();
    EXPECT_EQ(h.find_first_not_of("0123456789abcdef"), std::string::npos);
    IdStringGeneratorWrapper dec(base, std::string());
    EXPECT_EQ(dec.GenerateId().find_first_not_of("0123456789"), std::string::npos);
    // Negative ids print as 64-bit two's complement, which takes sixteen digits. Positive ones
    // drop leading zeros, as the fifteen digits below show.
    EXPECT_EQ(IdStringGeneratorWrapper::UpperHex(-5), "FFFFFFFFFFFFFFFB");
    EXPECT_EQ(IdStringGeneratorWrapper::UpperHex(948877769457430533LL), "D2B174DCFC67005");
    EXPECT_EQ(IdStringGeneratorWrapper::Default(-42), "-42");
    // Both arguments are missing and the base generator is named, so it is checked before the
    // converter.
    EXPECT_EQ(MessageOf([] { IdStringGeneratorWrapper(nullptr, IdStringGeneratorWrapper::Converter()); }), "base generator must be provided");
    EXPECT_EQ(MessageOf([&] { IdStringGeneratorWrapper(base, IdStringGeneratorWrapper::Converter()); }),
              "converter must be provided");
}
