/*
 * Runs overlap and ray queries against a fixed row of five small circles and checks which
 * colliders come back, in what order, and how far along the ray. The fixture builds the row afresh
 * for each test, and its name helper turns a filled buffer into a string such as P1,P2,P4 that one
 * comparison can check. A static collider that was moved is found at its new place only after the
 * next step, so the test that moves one steps in between. The last tests read a collider's bounds
 * without a query.
 */
#include <array>

#include "PhysicsFixture.h"
#include "platform/physics/Physics2D.h"

namespace PhysicsTests {
namespace {

class QueriesTest : public PhysicsTest {
protected:
    // Five small circles in a row on x = 0..4: Default, Water, Water (a trigger), Fire, Water.
    void SetUp() override {
        PhysicsTest::SetUp();
        const int layers[] = {0, 4, 4, 8, 4};
        for (int i = 0; i < 5; ++i) {
            // The number in the name is also the x position, so an expected "P3" means the circle
            // centred on x = 3.
            SceneObject* o = Make("P" + std::to_string(i), {static_cast<float>(i), 0});
            o->SetLayer(layers[i]);
            // A radius of 0.3 at a spacing of 1 leaves gaps of 0.4, which the point and
            // small-circle cases aim for.
            Circle(o, 0.3f, i == 2);
        }
    }
    // Joins the first count names with commas and shows an empty reference as "-". The count must
    // not exceed the buffer's size, as the entries are read by index.
    static std::string Names(std::span<const Ref<Collider2D>> found, int count) {
        std::string s;
        for (int i = 0; i < count; ++i) s += (i ? "," : "") + (found[i] ? found[i]->GetSceneObject().Name() : "-");
        return s;
    }
};

TEST_F(QueriesTest, CircleAndBoxFillTheCallersBufferInCreationOrder) {
    // A mask has one bit per layer number, so these match the 4 and 8 given out in the set-up.
    const std::uint32_t water = 1u << 4, fire = 1u << 8;
    struct Case {
        const char* name;
        std::function<int(PhysicsWorld2D&, std::span<Ref<Collider2D>>)> query;
        // Also the most a query may write. Water or fire matches P1 to P4, but with room for two
        // only P1 and P2 are expected.
        size_t capacity;
        std::string expected;  // the entries written
    };
    // The wide circle spans x = -1..5 and so reaches the whole row. The small one spans
    // 1.25..1.55, past P1's edge at 1.3 but short of P2's at 1.7. The box spans x = 0..2, and once
    // turned only 0.9..1.1.
    std::vector<Case> cases = {
        {"all layers, room for all", [](auto& w, auto buf) { return w.OverlapCircle({2, 0}, 3.0f, buf); }, 8,
         "P0,P1,P2,P3,P4"},
        {"all layers, three fit", [](auto& w, auto buf) { return w.OverlapCircle({2, 0}, 3.0f, buf); }, 3, "P0,P1,P2"},
        {"water only", [=](auto& w, auto buf) { return w.OverlapCircle({2, 0}, 3.0f, buf, water); }, 8, "P1,P2,P4"},
        {"water or fire, two fit", [=](auto& w, auto buf) { return w.OverlapCircle({2, 0}, 3.0f, buf, water | fire); }, 2,
         "P1,P2"},
        {"no layers", [](auto& w, auto buf) { return w.OverlapCircle({2, 0}, 3.0f, buf, 0u); }, 8, ""},
        {"circle edge: touches P1 only", [](auto& w, auto buf) { return w.OverlapCircle({1.4f, 0}, 0.15f, buf); }, 8, "P1"},
        {"box along x", [](auto& w, auto buf) { return w.OverlapBox({1, 0}, {2.0f, 0.2f}, 0.0f, buf); }, 8, "P0,P1,P2"},
        {"the same box turned 90 degrees", [](auto& w, auto buf) { return w.OverlapBox({1, 0}, {2.0f, 0.2f}, 90.0f, buf); },
         8, "P1"},
        {"zero-sized box finds nothing", [](auto& w, auto buf) { return w.OverlapBox({1, 0}, {0, 0}, 0.0f, buf); }, 8, ""},
        {"point inside P3", [](auto& w, auto buf) { return w.OverlapPoint({3.1f, 0.1f}, buf); }, 8, "P3"},
        {"point between circles", [](auto& w, auto buf) { return w.OverlapPoint({3.5f, 0}, buf); }, 8, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Ref<Collider2D>> buffer(c.capacity);
        SceneObject* sentinel = Make("Sentinel", {100, 100});
        Circle(sentinel, 0.1f);
        // Filling the buffer with a collider far from every query makes a stray write past the
        // count show up.
        for (auto& r : buffer) r.Reset(sentinel->GetComponent<Collider2D>());
        int n = c.query(World(), buffer);
        EXPECT_EQ(Names(buffer, n), c.expected);
        // Entries past the count are the caller's, untouched.
        for (size_t i = static_cast<size_t>(n); i < buffer.size(); ++i)
            EXPECT_EQ(buffer[i].Get(), sentinel->GetComponent<Collider2D>());
        DestroyImmediate(sentinel);
    }
}

TEST_F(QueriesTest, TriggersAreIncludedUnlessTurnedOff) {
    std::array<Ref<Collider2D>, 8> buf;
    // The circle spans 1.5..2.5, clear of P1 and P3, so only the trigger can be found. The buffer
    // is passed as a view, so the names are read after the query has filled it.
    EXPECT_EQ(Names(buf, World().OverlapCircle({2, 0}, 0.5f, buf)), "P2");
    World().SetQueriesHitTriggers(false);
    EXPECT_EQ(World().OverlapCircle({2, 0}, 0.5f, buf), 0);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), nullptr);
}

TEST_F(QueriesTest, RaycastFindsTheClosestHitOnTheMask) {
    struct Case {
        const char* name;
        Vector2 origin, direction;
        float distance;
        std::uint32_t mask;
        std::string hit;  // empty: none
        float fraction;
    };
    const std::uint32_t fire = 1u << 8;
    std::vector<Case> cases = {
        {"from the left, first circle", {-2, 0}, {1, 0}, 10, AllLayers, "P0", (2.0f - 0.3f) / 10.0f},
        {"from the left, fire only", {-2, 0}, {1, 0}, 10, fire, "P3", (5.0f - 0.3f) / 10.0f},
        {"too short to arrive", {-2, 0}, {1, 0}, 1.0f, AllLayers, "", 0},
        {"starting inside a collider reports it at the start", {1.1f, 0}, {1, 1}, 1.0f, AllLayers, "P1", 0},
        {"zero length hits nothing", {1.1f, 0}, {1, 0}, 0.0f, AllLayers, "", 0},
        {"zero direction hits nothing", {1.1f, 0}, {0, 0}, 5.0f, AllLayers, "", 0},
        {"a direction that is not a unit vector", {-2, 0}, {5, 0}, 10, AllLayers, "P0", (2.0f - 0.3f) / 10.0f},
        {"a miss above the row", {-2, 1}, {1, 0}, 10, AllLayers, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D hit = World().Raycast(c.origin, c.direction, c.distance, c.mask);
        if (c.hit.empty()) {
            EXPECT_FALSE(hit);
            continue;
        }
        // Stops here on a miss, before the collider is dereferenced.
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->GetSceneObject().Name(), c.hit);
        EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f);
    }
}

TEST_F(QueriesTest, QueriesSeeMovedStaticCollidersAfterTheNextStep) {
    // The first circle found is P0, at the origin; the bounds tests below count on this too.
    SceneObject* p0 = engine_->FindFirstObjectOfType<CircleCollider2D>()->Owner();
    p0->GetTransform().SetPosition({0, 5});
    EXPECT_NE(World().OverlapPoint({0, 0}), nullptr);  // as of the last step
    Step();
    EXPECT_EQ(World().OverlapPoint({0, 0}), nullptr);
    EXPECT_NE(World().OverlapPoint({0, 5}), nullptr);
}

TEST_F(QueriesTest, BoundsOfACollider) {
    auto* c = engine_->FindFirstObjectOfType<CircleCollider2D>();
    Bounds2D b = c->GetBounds();
    EXPECT_NEAR(b.Center().x, 0.0f, 1e-5f);
    EXPECT_NEAR(b.Size().x, 0.6f, 1e-5f);
}

TEST_F(QueriesTest, ColliderBoundsAsFlat3DBounds) {
    Bounds2D b = engine_->FindFirstObjectOfType<CircleCollider2D>()->GetBounds();
    // The argument becomes the centre's z, and the depth is zero.
    Bounds flat = b.ToBounds(2.0f);
    EXPECT_NEAR(flat.center.x, b.Center().x, 1e-6f);
    EXPECT_NEAR(flat.center.y, b.Center().y, 1e-6f);
    EXPECT_EQ(flat.center.z, 2.0f);
    EXPECT_NEAR(flat.Size().x, 0.6f, 1e-5f);
    EXPECT_NEAR(flat.Size().y, 0.6f, 1e-5f);
    EXPECT_EQ(flat.Size().z, 0.0f);
}

}  // namespace
}  // namespace PhysicsTests
