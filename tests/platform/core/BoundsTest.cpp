/*
 * Pins down the box type that is stored as a centre and half sizes but is often built from or read
 * as two corners. The tests go from one form to the other, then grow boxes by points and by other
 * boxes, and finally probe the borders. The values are small whole numbers and halves, which
 * floats hold exactly, so the corners can be compared without a tolerance.
 */
#include <gtest/gtest.h>

#include "platform/core/Bounds.h"

using Platform::Bounds;
using Platform::Vector3;

TEST(Bounds, CentreAndSizeGiveTheCorners) {
    Bounds empty;
    EXPECT_EQ(empty.center, Vector3{});
    EXPECT_EQ(empty.Size(), Vector3{});

    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents, (Vector3{1, 2, 3}));
    EXPECT_EQ(b.Min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(b.Max(), (Vector3{2, 4, 6}));
    EXPECT_EQ(Bounds::FromMinMax({0, 0, 0}, {2, 4, 6}), b);
    // The centre stays at (1, 2, 3) and the half size becomes 2, which puts the lower corner at
    // (-1, 0, 1).
    b.SetSize({4, 4, 4});
    EXPECT_EQ(b.Min(), (Vector3{-1, 0, 1})) << "resizing keeps the centre";
}

TEST(Bounds, EncapsulateGrowsOnlyWhereNeeded) {
    Bounds b = Bounds::FromMinMax({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3{1, 1, 1});
    EXPECT_EQ(b, Bounds::FromMinMax({0, 0, 0}, {2, 2, 2})) << "a point inside changes nothing";
    // Each axis is handled on its own: x raises the maximum to 5, y lowers the minimum to -1, and
    // z already lies inside.
    b.Encapsulate(Vector3{5, -1, 1});
    EXPECT_EQ(b.Min(), (Vector3{0, -1, 0}));
    EXPECT_EQ(b.Max(), (Vector3{5, 2, 2}));

    // A box with no size still anchors its corner: growing from it reaches back to it.
    Bounds point({-3, 0, 0}, {});
    // The added box spans (0, 0, 0) to (2, 2, 0).
    point.Encapsulate(Bounds({1, 1, 0}, {2, 2, 0}));
    EXPECT_EQ(point.Min(), (Vector3{-3, 0, 0}));
    EXPECT_EQ(point.Max(), (Vector3{2, 2, 0}));
}

TEST(Bounds, ContainsCountsTheFaces) {
    Bounds b = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
    struct Case {
        Vector3 p;
        bool inside;
    };
    for (auto c : {Case{{0.5f, 0.5f, 0.5f}, true}, Case{{0, 0, 0}, true}, Case{{1, 1, 1}, true},
                   Case{{1.01f, 0.5f, 0.5f}, false}, Case{{0.5f, -0.01f, 0.5f}, false}, Case{{0.5f, 0.5f, 2}, false}})
        EXPECT_EQ(b.Contains(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
}
