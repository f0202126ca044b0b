/*
 * Pins down the vector, matrix, rectangle and box helpers spread over Util, KU::Util, UtilEx and
 * ExtensionEx. Each test builds small values by hand and compares a helper's result with numbers
 * that can be worked out on paper, so no engine object is needed. The two utility classes overlap
 * without being interchangeable, and several tests exist to fix where they differ, such as corner
 * order. Only the random test depends on global state, which it seeds first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kits/common/ExtensionEx.h"
#include "kits/common/Util.h"
#include "kits/common/UtilEx.h"
#include "kits/common/utility/Util.h"
#include "platform/core/EngineRandom.h"

using Velmo::Common::Util;
namespace KU = Kestrelvane::Utility;
using namespace Platform;

namespace {
// Checks origin and size, not the two corners, so an expected maximum has to be turned into a
// width. Failures are reported at these lines, not at the caller's.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}
}  // namespace

TEST(VectorHelpers, ComponentRules) {
    // A zero divisor gives infinity for that component alone: 1/0, 1/2 and 1/4.
    Vector3 d = Util::Divide(Vector3(1, 1, 1), Vector3(0, 2, 4));
    EXPECT_EQ(d.x, std::numeric_limits<float>::infinity());
    EXPECT_EQ(d.y, 0.5f);
    EXPECT_EQ(d.z, 0.25f);
    // Halves go to the even neighbour: 0.5 becomes 0 while 1.5 becomes 2.
    EXPECT_EQ(Util::Rounded(Vector3(0.5f, 1.5f, -0.5f)), Vector3Int(0, 2, 0));
    EXPECT_EQ(Util::Floored(Vector2(-0.5f, 1.5f)), Vector2Int(-1, 1));
    EXPECT_EQ(Util::Ceiled(Vector2(-0.5f, 1.5f)), Vector2Int(0, 2));
    // An empty optional keeps the component, so only y changes here.
    EXPECT_EQ(Util::Change(Vector3(1, 2, 3), {}, 7.0f), Vector3(1, 7, 3));
    EXPECT_EQ(KU::Util::Change(Vector4(1, 2, 3, 4), {}, {}, {}, 9.0f), Vector4(1, 2, 3, 9));
    EXPECT_EQ(Util::Flat(Vector3(1, 2, 3)), Vector3(1, 0, 3));
    EXPECT_EQ(ExtensionEx::Mult(Vector3(1, 2, 3), 2, 3, 4), Vector3(2, 6, 12));
    EXPECT_EQ(Util::Clamp(Vector2(-1, 5), Vector2(0, 0), Vector2(2, 2)), Vector2(0, 2));
    // These two lines bracket the tolerance: 1e-6 counts as zero and 1e-4 does not.
    EXPECT_TRUE(Util::IsZero(Vector3(1e-6f, 0, 0)));
    EXPECT_FALSE(Util::IsZero(Vector3(1e-4f, 0, 0)));
}

TEST(VectorHelpers, AnglesUseTheFixedDegreeFactors) {
    EXPECT_FLOAT_EQ(Util::GetAngleDeg(Vector2(0, 1)), 90.0f);
    EXPECT_FLOAT_EQ(KU::Util::GetAngleDeg(Vector2(-1, 0)), 180.0f);
    // A positive angle turns +x towards +y. The result is compared with a tolerance because the
    // sine and cosine of a converted angle are not exact.
    Vector2 r = Util::RotateDeg(Vector2(1, 0), 90);
    EXPECT_NEAR(r.x, 0.0f, 1e-6f);
    EXPECT_NEAR(r.y, 1.0f, 1e-6f);
    Vector2 c = KU::Util::CreateVector2AngleDeg(180);
    EXPECT_NEAR(c.x, -1.0f, 1e-6f);
}

TEST(MatrixHelpers, PositionAndScaleFromColumns) {
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Identity(), {2, 3, 4});
    EXPECT_EQ(Util::Position(m), Vector3(1, 2, 3));
    EXPECT_EQ(Util::Scale(m), Vector3(2, 3, 4));
}

TEST(RectHelpers, PointTestExcludesMaximumEdges) {
    Rect r{0, 0, 4, 2};
    // A rectangle does not contain itself, because its own maximum corner (4, 2) fails the
    // exclusive test.
    EXPECT_FALSE(Util::Contains(r, r));
    EXPECT_TRUE(Util::Contains(r, Rect{0, 0, 3.9f, 1.9f}));
    EXPECT_TRUE(r.Contains(r.Max()));  // hit tests stay inclusive
    // With margin 0 a point on the minimum edge x = 0 is still rejected, so this test is strict on
    // that side too.
    EXPECT_FALSE(KU::Util::Contains(r, Vector2(0, 1), 0));
    EXPECT_TRUE(KU::Util::Contains(r, Vector2(1, 1), 0.5f));
    EXPECT_FALSE(KU::Util::Contains(r, Vector2(0.4f, 1), 0.5f));  // d is an inward margin
}

TEST(RectHelpers, CornerOrdersDiffer) {
    // Both orders start at the minimum corner but go round in opposite directions, which swaps
    // indices 1 and 3. Code that indexes corners cannot change from one helper to the other.
    Rect r{0, 0, 2, 1};
    auto a = Util::GetCorners(r);
    auto b = KU::Util::GetCornerPoints(r);
    EXPECT_EQ(a[1], Vector2(0, 1));
    EXPECT_EQ(a[3], Vector2(2, 0));
    EXPECT_EQ(b[1], Vector2(2, 0));
    EXPECT_EQ(b[3], Vector2(0, 1));
}

TEST(RectHelpers, SplitGrowScaleAndLerp) {
    // Counts below one act as one, so the whole rectangle comes back as a single cell.
    auto one = Util::Split(Rect{1, 2, 3, 4}, 0, -3);
    ASSERT_EQ(one.size(), 1u);
    ExpectRect(one[0], 1, 2, 3, 4);
    auto cells = Util::Split(Rect{0, 0, 4, 2}, 2, 1);
    ASSERT_EQ(cells.size(), 2u);
    ExpectRect(cells[0], 0, 0, 2, 2);
    ExpectRect(cells[1], 2, 0, 2, 2);
    auto grid = Util::Split(Rect{0, 0, 4, 4}, 2, 2);
    ExpectRect(grid[2], 0, 2, 2, 2);  // row by row from the minimum y
    auto g2 = Util::Split2D(Rect{0, 0, 4, 4}, 2, 2);
    ExpectRect(g2[1][0], 2, 0, 2, 2);  // [column][row]
    ExpectRect(g2[0][1], 0, 2, 2, 2);

    ExpectRect(Util::Grown(Rect{1, 1, 2, 2}, 1), 0, 0, 4, 4);
    // A negative amount shrinks: x moves in by 0.5 on both sides, so the width goes from 2 to 1.
    ExpectRect(ExtensionEx::Grown(Rect{1, 1, 2, 2}, Vector2(-0.5f, 0)), 1.5f, 1, 1, 2);
    // Scaling keeps the centre (1, 1) in place, so the origin moves to -1.
    ExpectRect(Util::Scale(Rect{0, 0, 2, 2}, 2), -1, -1, 4, 4);
    // x and width are divided by 2, y and height by 4.
    ExpectRect(Util::Normalized(Rect{2, 4, 6, 8}, 2, 4), 1, 1, 3, 2);
    ExpectRect(Util::FromCenter(Rect{}, Vector2(1, 1), Vector2(2, 4)), 0, -1, 2, 4);
    // The fractions give the minimum corner (1, 2) and the maximum corner (10, 5). The 2.0 is
    // clamped to 1 first, hence width 9 and height 3.
    ExpectRect(Util::InnerLerp(Rect{0, 0, 10, 10}, 0.1f, 0.2f, 2.0f, 0.5f), 1, 2, 9, 3);
    EXPECT_EQ(Util::Clamp(Rect{0, 0, 1, 1}, Vector2(5, -5)), Vector2(1, 0));
    ExpectRect(KU::Util::Extend(Rect{0, 0, 1, 1}, 1), -1, -1, 3, 3);
    // The rectangle is widened by 1 before clamping, so 5 stops at 2 and -5 at -1; z passes
    // through.
    EXPECT_EQ(KU::Util::Clamp3(Rect{0, 0, 1, 1}, Vector3(5, -5, 9), 1), Vector3(2, -1, 9));
    // The box is given as centre and size, so x starts at 1 - 1 and y at 1 - 2. Depth is dropped.
    ExpectRect(Util::AsRect(Bounds({1, 1, 1}, {2, 4, 6})), 0, -1, 2, 4);
}

TEST(RectHelpers, RandomPositionsStayInside) {
    EngineRandom::InitState(7);
    for (int i = 0; i < 50; ++i) {
        Vector2 p = Util::RandomPosition(Rect{1, 2, 3, 4});
        EXPECT_TRUE(p.x >= 1 && p.x <= 4 && p.y >= 2 && p.y <= 6);
        Vector2 q = KU::Util::RandomPosition(Rect{0, 0, 1, 1}, 1);
        EXPECT_TRUE(q.x >= -1 && q.x < 2 && q.y >= -1 && q.y < 2);
        // The requested height of 20 is cut to the 10 available, while the width of 4 fits and may
        // slide along x.
        Rect s = KU::Util::RandomSubRect(Rect{0, 0, 10, 10}, 4, 20);
        EXPECT_FLOAT_EQ(s.width, 4);
        EXPECT_FLOAT_EQ(s.height, 10);
        // The small slack absorbs float rounding in x + width.
        EXPECT_TRUE(s.x >= 0 && s.x + s.width <= 10.0001f);
    }
}

TEST(BoxMaths, CornersPlanesAndRays) {
    Bounds b = Bounds::FromMinMax({0, 0, 0}, {1, 2, 3});
    auto c = Util::GetCorners(b);
    ASSERT_EQ(c.size(), 8u);
    // The index works as three bits, x high, y middle, z low: 4 is (1, 0, 0) and 6 is (1, 2, 0).
    EXPECT_EQ(c[0], Vector3(0, 0, 0));
    EXPECT_EQ(c[1], Vector3(0, 0, 3));
    EXPECT_EQ(c[2], Vector3(0, 2, 0));
    EXPECT_EQ(c[4], Vector3(1, 0, 0));
    EXPECT_EQ(c[7], Vector3(1, 2, 3));
    auto ci = Util::GetCorners(BoundsInt({0, 0, 0}, {1, 2, 3}));
    EXPECT_EQ(ci[1], Vector3Int(0, 0, 3));
    EXPECT_EQ(ci[6], Vector3Int(1, 2, 0));

    Vector3 buf[8];
    UtilEx::GetPointsNoAlloc(b, buf);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(buf[i], c[static_cast<std::size_t>(i)]);
    Vector3 small[7] = {};
    EXPECT_THROW(UtilEx::GetPointsNoAlloc(b, small), std::out_of_range);
    EXPECT_EQ(small[0], Vector3());

    // The points are out of order on purpose; the box has to come from the smallest and largest of
    // each component.
    Vector3 pts[] = {{3, 3, 3}, {5, 5, 5}, {0, 0, 0}};
    Bounds from = UtilEx::BoundsFromCorners(pts);
    EXPECT_EQ(from.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(from.Max(), Vector3(5, 5, 5));

    auto planes = Util::GetPlanes(b, false);
    EXPECT_EQ(planes[0].normal, Vector3(-1, 0, 0));
    EXPECT_EQ(planes[1].normal, Vector3(0, 0, -1));
    EXPECT_EQ(planes[2].normal, Vector3(0, -1, 0));
    EXPECT_EQ(planes[4].normal, Vector3(0, 0, 1));
    // The flag changes the plane order: -y sits at index 2 without it and at index 5 with it.
    EXPECT_EQ(Util::GetPlanes(b, true)[5].normal, Vector3(0, -1, 0));

    Bounds unit({0, 0, 0}, {1, 1, 1});
    float dist = -1;
    EXPECT_TRUE(Util::IntersectRayFromInside(unit, Ray({0, 0, 0}, {1, 0, 0}), dist));
    EXPECT_FLOAT_EQ(dist, 0.5f);
    // An origin outside the box fails and also overwrites the 0.5 left by the previous call with
    // 0.
    EXPECT_FALSE(Util::IntersectRayFromInside(unit, Ray({2, 0, 0}, {1, 0, 0}), dist));
    EXPECT_EQ(dist, 0.0f);

    EXPECT_TRUE(Util::Contains(Bounds({0, 0, 0}, {2, 2, 2}), unit));
    EXPECT_FALSE(Util::Contains(unit, Bounds({0, 0, 0}, {2, 2, 2})));
    Vector3 mid = Util::InnerLerp(b, 0.5f, 0.5f, 2.0f);
    EXPECT_EQ(mid, Vector3(0.5f, 1, 3));
    // Each component is its offset over the box size: 2/1, 1/2 and -3/3. The flag then clamps to
    // 0..1.
    EXPECT_EQ(Util::InnerInverseLerp(b, Vector3(2, 1, -3), false), Vector3(2, 0.5f, -1));
    EXPECT_EQ(Util::InnerInverseLerp(b, Vector3(2, 1, -3), true), Vector3(1, 0.5f, 0));
}

TEST(BoxMaths, IntegerBoundsChangeInPlace) {
    BoundsInt b = BoundsInt::FromMinMax({0, 0, 0}, {2, 2, 2});
    // The maximum becomes 5, not 6: the new point lies on the boundary, and axes already covering
    // it stay as they are.
    Util::Encapsulate(b, {5, -1, 1});
    EXPECT_EQ(b.Min(), Vector3Int(0, -1, 0));
    EXPECT_EQ(b.Max(), Vector3Int(5, 2, 2));
    BoundsInt before = b;
    Util::Encapsulate(b, {1, 1, 1});
    EXPECT_EQ(b, before);
    // The amount is added on both sides, so each size grows by 2.
    Util::Expand(b, 1);
    EXPECT_EQ(b.Min(), Vector3Int(-1, -2, -1));
    EXPECT_EQ(b.Max(), Vector3Int(6, 3, 3));
    Util::Expand(b, Vector3Int(0, 1, 0));
    EXPECT_EQ(b.Min(), Vector3Int(-1, -3, -1));
    EXPECT_EQ(b.Max(), Vector3Int(6, 4, 3));
}
