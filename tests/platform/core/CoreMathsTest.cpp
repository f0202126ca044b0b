/*
 * Covers the small value types and helpers of the core: rounding, vectors, matrices, integer
 * boxes, planes, random numbers, text formatting and logged exceptions. Most cases sit at an edge
 * where a plausible implementation would differ, such as ties, signed zeros or an empty range. The
 * random generator is shared state, so the tests that use it seed it first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/core/BoundsInt.h"
#include "platform/core/CompositeFormat.h"
#include "platform/core/EngineRandom.h"
#include "platform/core/Log.h"
#include "platform/core/Mathf.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Plane.h"
#include "platform/core/Quaternion.h"
#include "platform/core/VectorCompare.h"

using namespace Platform;

TEST(CoreMaths, RoundToIntTakesHalvesToEven) {
    struct Case { float v; int round, floor, ceil; };
    // Ties go to the even neighbour: 0.5 gives 0, but 1.5 and 2.5 both give 2. Negative values
    // show that floor goes down, not towards zero: -0.5 gives -1.
    const Case cases[] = {{0.5f, 0, 0, 1}, {1.5f, 2, 1, 2}, {2.5f, 2, 2, 3}, {-0.5f, 0, -1, 0},
                          {-1.5f, -2, -2, -1}, {1.49f, 1, 1, 2}, {-2.6f, -3, -3, -2}, {3.0f, 3, 3, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.round) << c.v;
        EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor) << c.v;
        EXPECT_EQ(Mathf::CeilToInt(c.v), c.ceil) << c.v;
    }
}

TEST(CoreMaths, NamedVectorEqualityToleratesTinyDifferencesWhileEqualsStaysExact) {
    // Together the cases place the tolerance between about 1e-6, which still counts as equal, and
    // 1e-3, which does not.
    Vector3 a(1, 2, 3), b(1.000001f, 2, 3);
    EXPECT_TRUE(VectorEquals(a, b));
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(VectorEquals(a, Vector3(1.001f, 2, 3)));
    EXPECT_TRUE(VectorEquals(Vector2(0, 0), Vector2(1e-6f, 0)));
}

TEST(CoreMaths, MatrixColumnsHoldTheTranslationLast) {
    Matrix4x4 m = Matrix4x4::TRS({4, 5, 6}, Quaternion::Identity(), {2, 3, 4});
    EXPECT_EQ(m.GetColumn(3), Vector4(4, 5, 6, 1));
    EXPECT_EQ(m.GetColumn(0), Vector4(2, 0, 0, 0));
    m.SetColumn(1, {0, 7, 0, 0});
    // An element on the diagonal reads the same whichever index is the row, so this check does not
    // fix the index order.
    EXPECT_EQ(m.m[1][1], 7.0f);
}

TEST(CoreMaths, IntegerBoundsMinMoveKeepsMaxAndMaxChangesSize) {
    BoundsInt b({1, 1, 1}, {2, 2, 2});
    // Position and size are what is stored. The box ran from 1 to 3, so moving its minimum to 0
    // has to raise the size to 3 to keep the maximum.
    b.SetMin({0, 0, 0});
    EXPECT_EQ(b.Max(), Vector3Int(3, 3, 3));
    EXPECT_EQ(b.size, Vector3Int(3, 3, 3));
    b.SetMax({5, 5, 5});
    EXPECT_EQ(b.position, Vector3Int(0, 0, 0));
    EXPECT_EQ(b.size, Vector3Int(5, 5, 5));
}

TEST(CoreMaths, PlaneMeetsRaysAheadOnly) {
    // The normal comes first, then a point on the plane: this is the plane x = 2.
    Plane p(Vector3(1, 0, 0), Vector3(2, 0, 0));
    float e = -1;
    EXPECT_TRUE(p.Raycast(Ray({0, 0, 0}, {1, 0, 0}), e));
    EXPECT_FLOAT_EQ(e, 2.0f);
    // This ray points away from the plane and the next runs along it; neither meets it.
    EXPECT_FALSE(p.Raycast(Ray({0, 0, 0}, {-1, 0, 0}), e));
    EXPECT_FALSE(p.Raycast(Ray({0, 0, 0}, {0, 1, 0}), e));
    // After the misses the distance is 0 and no longer the 2 of the hit.
    EXPECT_EQ(e, 0.0f);
}

TEST(CoreMaths, EngineRandomRepeatsFromASeedAndStaysInRange) {
    EngineRandom::InitState(42);
    float first[8];
    for (float& f : first) {
        f = EngineRandom::Value();
        EXPECT_GE(f, 0.0f);
        EXPECT_LE(f, 1.0f);
    }
    EngineRandom::InitState(42);
    // Exact equality is right here: the same seed must give the same numbers, not merely close
    // ones.
    for (float f : first) EXPECT_EQ(EngineRandom::Value(), f);
}

TEST(CoreMaths, EngineRandomRangesKeepTheirEnds) {
    EngineRandom::InitState(7);
    bool sawMin = false, sawLast = false;
    // The upper end is left out for integers and allowed for floats. In 400 draws from three
    // values both 0 and 2 are all but certain to turn up, and the fixed seed makes the outcome
    // repeat.
    for (int i = 0; i < 400; ++i) {
        const int v = EngineRandom::Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        sawMin |= v == 0;
        sawLast |= v == 2;
        const float f = EngineRandom::Range(-200.0f, -50.0f);
        EXPECT_GE(f, -200.0f);
        EXPECT_LE(f, -50.0f);
    }
    EXPECT_TRUE(sawMin && sawLast);
    // An empty or reversed integer range gives its min; the full int span does not wrap.
    EXPECT_EQ(EngineRandom::Range(5, 5), 5);
    EXPECT_EQ(EngineRandom::Range(5, 1), 5);
    // The width of this range is 4294967295, which does not fit an int.
    const int wide = EngineRandom::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
    EXPECT_EQ(EngineRandom::Range(2.5f, 2.5f), 2.5f);
}

TEST(CompositeFormat, FillsIndexedPlaceholders) {
    EXPECT_EQ(Format("value out of range [{0}..{1}]", 0.0f, 1.0f), "value out of range [0..1]");
    EXPECT_EQ(Format("{1}{0}{1}", "a", 7), "7a7");
    // Doubled braces stand for one literal brace, so this reads as "{", the placeholder {0}, and
    // "}".
    EXPECT_EQ(Format("{{{0}}}", -3LL), "{-3}");
    EXPECT_EQ(Format("{0}", 0.25f), "0.25");
    EXPECT_THROW(Format("{2}", 1), FormatError);
    EXPECT_THROW(Format("{0", 1), FormatError);
    EXPECT_THROW(Format("}", 1), FormatError);
    EXPECT_THROW(Format("{x}", 1), FormatError);
    // The error names the format it could not fill.
    for (const std::string bad : {"{2} coins", "{0 coins", "coins}", "{x} coins"}) {
        try {
            Format(bad, 1);
            ADD_FAILURE() << bad;
        } catch (const FormatError& e) {
            // The format is looked for inside double quotes, so the message must quote it whole.
            EXPECT_NE(std::string(e.what()).find('"' + bad + '"'), std::string::npos) << e.what();
        }
    }
}

TEST(LogExceptions, EntriesCarryTheInnerError) {
    LogRecorder rec;
    std::exception_ptr inner = std::make_exception_ptr(std::runtime_error("disk"));
    Log::Exception("load failed", inner);
    ASSERT_EQ(rec.Entries().size(), 1u);
    EXPECT_EQ(rec.Entries()[0].level, LogLevel::Exception);
    EXPECT_EQ(rec.Entries()[0].message, "load failed");
    // Exception pointers are equal only when they refer to the same exception object, so the entry
    // must carry the original and not a new one with the same text.
    EXPECT_EQ(rec.Entries()[0].inner, inner);
    // Exception is a level of its own and does not add to the errors.
    EXPECT_EQ(rec.Count(LogLevel::Error), 0u);
}

TEST(CoreMaths, TurningAboutForwardMatchesAngleAxisBitForBit) {
    // The physics write-back turns every rolling particle with it each step; the numbers must
    // be those of AngleAxis about Forward, down to the sign of the zeros.
    auto bits = [](float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    for (float deg : {0.0f, -0.0f, 1e-7f, 0.5f, -3.25f, 90.0f, -179.99f, 180.0f, 359.0f, -720.5f, 1e6f}) {
        SCOPED_TRACE(deg);
        const Quaternion a = Quaternion::AngleAxis(deg, Vector3::Forward()), b = Quaternion::AroundForward(deg);
        EXPECT_EQ(bits(a.x), bits(b.x));
        EXPECT_EQ(bits(a.y), bits(b.y));
        EXPECT_EQ(bits(a.z), bits(b.z));
        EXPECT_EQ(bits(a.w), bits(b.w));
    }
}
