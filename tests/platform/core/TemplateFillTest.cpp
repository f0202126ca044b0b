/*
 * Checks how a polygon is filled with a hexagonal grid of points, and how a "fill" node in a level
 * file turns those points into copies of a template. The geometry tests call HexFill::Points
 * directly; the fixture tests write JSON, start an engine and load it. Both rest on the same unit
 * square at spacing 0.25, which holds 14 points, and the loading test takes its expected positions
 * from HexFill itself. References to a fill are checked as a list of its copies and as single ids,
 * and the final test pins the error text for malformed input.
 */
#include <cmath>

#include "CoreFixture.h"
#include "platform/core/Assets.h"
#include "platform/core/HexFill.h"
#include "platform/core/Instantiate.h"

using namespace Platform;
using CoreTest::Probe;

namespace {

// Holds one list of components, which the levels below fill from a fill's id, and one of scene
// objects.
struct Collects : Component {
    std::vector<Ref<Probe>> items;
    std::vector<Ref<SceneObject>> objects;
    static void Describe(TypeBuilder<Collects>& t) {
        t.Field("items", &Collects::items).Field("objects", &Collects::objects);
    }
};

// Distance from q to the nearest edge, inside or outside the polygon. Neighbouring vertices must
// differ, since an edge of no length would divide by zero.
float MinEdgeDistance(const std::vector<Vector2>& poly, Vector2 q) {
    float best = 1e9f;
    // j trails i by one and starts at the last vertex, so the closing edge from last to first is
    // measured too.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        Vector2 a = poly[j], b = poly[i];
        Vector2 d = b - a;
        // The clamp keeps the nearest point on the segment. For the edge (0,0) to (1,0) and q =
        // (2,0), t is 2 before clamping and 1 after, so the distance is measured to (1,0) and is
        // 1.
        float t = std::clamp(Vector2::Dot(q - a, d) / Vector2::Dot(d, d), 0.0f, 1.0f);
        best = std::min(best, Vector2::Distance(a + d * t, q));
    }
    return best;
}

}  // namespace

PLATFORM_REGISTER_TYPE(Collects, "Test.Collects")

TEST(HexFill, RowsRunBottomUpLeftToRightWithOddRowsShiftedHalfASpacing) {
    // A unit square at spacing 0.25: rows 0.2165 apart from y = 0.125; even rows hold 4 points
    // (the last exactly half a spacing from the right edge), odd rows 3.
    auto p = HexFill::Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.25f);
    // Four rows fit, of 4, 3, 4 and 3 points. A fifth would lie at y = 0.991, past the limit of
    // 0.875 that half a spacing leaves below the top edge.
    ASSERT_EQ(p.size(), 14u);
    EXPECT_FLOAT_EQ(p[0].x, 0.125f);
    EXPECT_FLOAT_EQ(p[0].y, 0.125f);
    EXPECT_FLOAT_EQ(p[3].x, 0.875f);
    // Index 4 opens the second row, shifted by 0.125 from the first row's start at 0.125.
    EXPECT_FLOAT_EQ(p[4].x, 0.25f);
    EXPECT_NEAR(p[4].y, 0.125 + 0.25 * std::sqrt(3.0) / 2, 1e-6);
    EXPECT_FLOAT_EQ(p[13].x, 0.75f);
    for (size_t i = 1; i < p.size(); ++i)
        EXPECT_TRUE(p[i].y > p[i - 1].y || (p[i].y == p[i - 1].y && p[i].x > p[i - 1].x)) << i;
    auto reversed = HexFill::Points({{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 0.25f);
    // Compared exactly and in order, so neither the starting vertex nor the direction may affect
    // the points.
    EXPECT_EQ(reversed, p) << "the winding does not matter";
}

TEST(HexFill, PointsStayHalfASpacingClearOfEveryEdgeAndASpacingApart) {
    struct Case {
        const char* name;
        std::vector<Vector2> poly;
        float spacing;
    };
    const Case cases[] = {
        {"triangle", {{-2, -1}, {3, -1}, {0, 2.5f}}, 0.3f},
        {"concave L", {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}, 0.25f},
        {"rotated box", {{0, -1.5f}, {1.5f, 0}, {0, 1.5f}, {-1.5f, 0}}, 0.12f},
    };
    for (const auto& c : cases) {
        auto p = HexFill::Points(c.poly, c.spacing);
        // Guards the loops below, which would pass without checking anything if no points came
        // back.
        ASSERT_GT(p.size(), 5u) << c.name;
        for (size_t i = 0; i < p.size(); ++i) {
            // The small allowance absorbs float rounding for points that lie exactly at the limit.
            EXPECT_GE(MinEdgeDistance(c.poly, p[i]), c.spacing / 2 - 1e-5f) << c.name << " point " << i;
            for (size_t j = i + 1; j < p.size(); ++j)
                EXPECT_GE(Vector2::Distance(p[i], p[j]), c.spacing - 1e-5f) << c.name << " " << i << "," << j;
        }
    }
    // The L's notch holds no point: nothing right of x = 1 above y = 1.
    for (Vector2 q : HexFill::Points(cases[1].poly, 0.25f)) EXPECT_FALSE(q.x > 1 && q.y > 1) << q.x << "," << q.y;
}

TEST(HexFill, ARegionNarrowerThanASpacingHoldsNothingAndAHugeGridIsRefused) {
    // Half a spacing of clearance on both sides needs a width of 0.25, and the strip has 0.2.
    EXPECT_TRUE(HexFill::Points({{0, 0}, {0.2f, 0}, {0.2f, 5}, {0, 5}}, 0.25f).empty());
    // Two vertices enclose nothing, which gives an empty result here, while a level file with such
    // a region is refused.
    EXPECT_TRUE(HexFill::Points({{0, 0}, {1, 0}}, 0.25f).empty());
    // About 100,000 points per row and 115,000 rows would be over eleven billion points, so the
    // call throws instead of laying them.
    EXPECT_THROW(HexFill::Points({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 0.01f), ArgumentOutOfRangeError);
}

namespace {

struct Fills : CoreTest::CoreFixture {
    void SetUp() override {
        CoreFixture::SetUp();
        // The x and y of 9 lie outside the region, so a copy that kept them would be noticed. The
        // z, the tag and the value must carry over to the copies.
        Write("resources/Prefabs/Drop.json",
              R"({"root": {"name": "Drop", "tag": "Water", "position": [9, 9, 0.5],
                  "components": [{"type": "Test.Probe", "fields": {"value": 3}}]}})");
        // Has no Test.Probe, so references to its copies can't go into a list of probes.
        Write("resources/Prefabs/Plain.json", R"({"root": {"name": "Plain"}})");
    }
    // Puts the list on the root, ahead of the children, so it is read before the fill it names.
    // The fill is child 1, after Pool, which is where the error paths get children[1]. Text in
    // more must start with a comma, and text after the fill's closing brace lands beside "fill" in
    // the same node.
    static std::string Level(const std::string& collects, const std::string& fill, const std::string& more = "") {
        return R"({"root": {"name": "Level", "components": [{"type": "Test.Collects", "fields": {"items": )" + collects +
               R"(}}], "children": [{"name": "Pool", "position": [1, 0]}, {"fill": )" + fill + "}" + more + "]}}";
    }
};

// The count must equal the number of points the region yields, or loading fails.
const char* const kSquare =
    R"({"id": "water", "template": "Prefabs/Drop", "region": [[0, 0], [1, 0], [1, 1], [0, 1]], "spacing": 0.25, "count": 14})";

}  // namespace

TEST_F(Fills, AFillLaysNamedCopiesInGridOrderAndRefsListThemEvenWhenReadFirst) {
    // The list on the root comes before the fill and the single reference to water/13 comes after
    // it, so both directions are covered.
    Write("resources/Level.json",
          Level(R"({"refs": "water"})", kSquare,
                R"(, {"name": "Probe", "components": [{"type": "Test.Probe", "fields": {"peer": {"ref": "water/13"}}}]})"));
    StartEngine();
    SceneObject* level = Assets::Current().Load<SceneObject>("Level");
    ASSERT_EQ(level->GetTransform().ChildCount(), 1 + 14 + 1) << "the copies stand where the fill stood";
    auto expected = HexFill::Points({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.25f);
    auto* holder = level->GetComponent<Collects>();
    ASSERT_EQ(holder->items.size(), 14u);
    for (int k = 0; k < 14; ++k) {
        // Child 0 is Pool, so copy k is child k + 1, and the node after the fill is child 15.
        SceneObject& copy = level->GetTransform().GetChild(1 + k)->GetSceneObject();
        EXPECT_EQ(copy.Name(), "water/" + std::to_string(k));
        EXPECT_EQ(copy.Tag(), "Water");
        EXPECT_EQ(copy.GetComponent<Probe>()->value, 3);
        EXPECT_EQ(copy.GetTransform().LocalPosition(), (Vector3{expected[k].x, expected[k].y, 0.5f}))
            << "grid x and y, the template's z";
        EXPECT_EQ(holder->items[k].Get(), copy.GetComponent<Probe>());
    }
    Probe* last = level->GetTransform().GetChild(15)->GetSceneObject().GetComponent<Probe>();
    EXPECT_EQ(last->peer.Get(), holder->items[13].Get()) << "each copy's id is a plain local id";

    SceneObject* copy = Instantiate(*level);
    auto* copied = copy->GetComponent<Collects>();
    ASSERT_EQ(copied->items.size(), 14u);
    // Instantiating must redirect the references to the new objects; a list that still pointed at
    // the loaded level's copies would fail here.
    EXPECT_EQ(copied->items[0].Get(), copy->GetTransform().GetChild(1)->GetSceneObject().GetComponent<Probe>())
        << "an instance's list names the instance's copies";
}

TEST_F(Fills, BadFillsAndRefsFailNamingTheFileAndThePath) {
    struct Case {
        std::string text;
        // Only a part of the message, found by substring search, so a row can pin the path without
        // the whole wording.
        const char* fragment;
    };
    const std::string sq = R"("region": [[0, 0], [1, 0], [1, 1], [0, 1]])";
    // Apart from their one mistake the rows are meant to load, so the reported path is the point
    // of failure. A spacing of 2 is valid in itself but leaves no room in a unit square, while
    // 0.0001 would lay over a hundred million copies. The repeated fill reports children[2],
    // because the second use of the id is the one refused.
    const Case cases[] = {
        {Level("[]", R"({"id": "water", "template": "Prefabs/Drop", )" + sq + R"(, "spacing": 0.25, "count": 120})"),
         "Bad.json: root.children[1].fill.count: count 120, but the region holds 14 copies at spacing 0.25"},
        {Level("[]", R"({"id": "water", "template": "Prefabs/Drop", )" + sq + R"(, "spacing": 0.25, "colour": 1})"),
         "root.children[1].fill.colour: a key of a fill"},
        {Level("[]", R"({"template": "Prefabs/Drop", )" + sq + R"(, "spacing": 0.25})"),
         "root.children[1].fill.id: a fill with \"id\""},
        {Level("[]", R"({"id": "water", "template": "Prefabs/Nope", )" + sq + R"(, "spacing": 0.25})"),
         "root.children[1].fill.template: resource \"Prefabs/Nope\" not found"},
        {Level("[]", R"({"id": "water", "template": "Prefabs/Drop", "region": [[0, 0], [1, 0]], "spacing": 0.25})"),
         "root.children[1].fill.region: expected a polygon"},
        {Level("[]", R"({"id": "water", "template": "Prefabs/Drop", "region": [[0, 0], [1, 0], [1]], "spacing": 0.25})"),
         "root.children[1].fill.region[2]: expected [x, y]"},
        {Level("[]", R"({"id": "water", "template": "Prefabs/Drop", )" + sq + R"(, "spacing": 0})"),
         "root.children[1].fill.spacing: a spacing above 0"},
        {Level("[]", R"({"id": "water", "template": "Prefabs/Drop", )" + sq + R"(, "spacing": 0.0001})"),
         "root.children[1].fill.spacing: a spacing that lays at most"},
        {Level("[]", R"({"id": "water", "template": "Prefabs/Drop", )" + sq + R"(, "spacing": 2})"),
         "root.children[1].fill.region: a region that holds at least one copy at spacing 2"},
        {Level("[]", std::string(kSquare) + R"(, "name": "x")"), "root.children[1]: a fill node holds only"},
        {Level("[]", kSquare, std::string(R"(, {"fill": )") + kSquare + "}"),
         "root.children[2].fill.id: a unique"},
        {Level(R"({"refs": "lava"})", kSquare), "root.components[0].fields.items: expected the id of a fill of this file, no \"lava\""},
        {Level(R"({"refs": "water", "more": 1})", kSquare), "root.components[0].fields.items: expected {\"refs\""},
        {Level(R"({"refs": "plain"})", kSquare,
               R"(, {"fill": {"id": "plain", "template": "Prefabs/Plain", "region": [[0, 0], [1, 0], [1, 1]], "spacing": 0.3}})"),
         "root.components[0].fields.items: expected a reference to Test.Probe, \"plain/0\" is not one"},
        {Level("7", kSquare), "root.components[0].fields.items: expected an array or {\"refs\""},
    };
    for (const auto& c : cases) {
        Write("resources/Bad.json", c.text);
        // Starts after the file is written, and a new engine per row means the previous Bad can't
        // be reused.
        StartEngine();
        try {
            Assets::Current().Load<SceneObject>("Bad");
            // Records the failure without leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
        engine_.reset();
    }
}
