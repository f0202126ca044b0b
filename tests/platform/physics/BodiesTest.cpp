#include <random>

#include "PhysicsFixture.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"

namespace PhysicsTests {
namespace {

TEST_F(PhysicsTest, MassSetByValueSurvivesCollidersComingAndGoing) {
    SceneObject* o = Make("Heavy", {0, 0});
    auto* rb = Body(o);
    rb->SetMass(2.0f);
    auto* c = Circle(o, 1.0f);
    c->SetDensity(5.0f);
    EXPECT_FLOAT_EQ(rb->Mass(), 2.0f);
    SceneObject* child = Make("Arm", {2, 0}, o);
    Box(child, {1, 1});
    EXPECT_FLOAT_EQ(rb->Mass(), 2.0f);
    EXPECT_GT(rb->Inertia(), 0.0f);
    child->SetActive(false);
    EXPECT_FLOAT_EQ(rb->Mass(), 2.0f);
    DestroyImmediate(c);
    EXPECT_FLOAT_EQ(rb->Mass(), 2.0f);
    rb->SetUseAutoMass(true);
    child->SetActive(true);
    EXPECT_NEAR(rb->Mass(), 1.0f, 1e-5f);  // the box's area at density 1
    EXPECT_THROW(rb->SetMass(0.0f), ArgumentOutOfRangeError);
}

TEST_F(PhysicsTest, ChangingTheLayerRefiltersAtOnce) {
    // Death collides with Default only, Ghost with nothing: a ball on the floor falls
    // through once it becomes a ghost, and rests again as Death.
    Floor();
    SceneObject* ball = Make("Ball", {0, 0.25f});
    Body(ball);
    Circle(ball, 0.25f);
    Step(30);
    const float rest = ball->GetTransform().Position().y;
    EXPECT_NEAR(rest, 0.25f, 0.02f);
    ball->SetLayer(9);  // Death
    Step(30);
    EXPECT_NEAR(ball->GetTransform().Position().y, rest, 0.02f);
    ball->SetLayer(10);  // Ghost
    Step(30);
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f);
}

TEST_F(PhysicsTest, IgnoredPairsPassThroughEachOther) {
    SceneObject* floor = Floor();
    SceneObject* ball = Make("Ball", {0, 0.25f});
    Body(ball);
    auto* c = Circle(ball, 0.25f);
    World().IgnoreCollision(*c, *floor->GetComponent<Collider2D>());
    EXPECT_TRUE(World().IsCollisionIgnored(*floor->GetComponent<Collider2D>(), *c));
    Step(30);
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f);
}

TEST_F(PhysicsTest, CollidersPastTheFirst65536StillFilterAndPair) {
    // Each collider's serial and layer ride with its shapes in Box2D's 16-bit filter fields,
    // where the world's filter and contact callbacks read them: serials past 16 bits must
    // still match the pairs the world ignores and the pairs it reports.
    SceneObject* scratch = Make("Scratch", {50, 50});
    for (int i = 0; i < 65540; ++i) {
        DestroyImmediate(Circle(scratch, 0.1f));  // each takes a serial
        if (i % 512 == 0) Step();  // Box2D's list of moved shapes is searched whole at each removal
    }
    SceneObject* floor = Floor();
    auto* floorCollider = floor->GetComponent<Collider2D>();
    SceneObject* ghost = Make("Ghost", {-2, 0.25f});
    Body(ghost);
    World().IgnoreCollision(*Circle(ghost, 0.25f), *floorCollider);
    SceneObject* ball = Make("Ball", {2, 0.6f});
    Body(ball);
    Circle(ball, 0.25f);
    Record(ball);
    Step(40);
    EXPECT_LT(ghost->GetTransform().Position().y, -1.0f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.25f, 0.02f);
    EXPECT_EQ(Folded(TakeLog()), (std::vector<std::string>{"begin Ball<Floor", "stay Ball<Floor"}));
    ball->SetLayer(10);  // Ghost: meets nothing
    Step(30);
    EXPECT_LT(ball->GetTransform().Position().y, -1.0f);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"end Ball<Floor"}));
}

TEST_F(PhysicsTest, CollidersFollowScaleAndMirroring) {
    // A right triangle to the right of its object's origin; a negative x scale puts it on the left.
    SceneObject* o = Make("Wedge", {0, 0});
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {2, 0}, {0, 2}});
    struct Case {
        const char* name;
        Vector3 scale;
        Vector2 inside, outside;
        bool hasShapes;
    };
    std::vector<Case> cases = {
        {"as authored", {1, 1, 1}, {0.5f, 0.5f}, {-0.5f, 0.5f}, true},
        {"mirrored in x", {-1, 1, 1}, {-0.5f, 0.5f}, {0.5f, 0.5f}, true},
        {"mirrored in y", {1, -1, 1}, {0.5f, -0.5f}, {0.5f, 0.5f}, true},
        {"doubled", {2, 2, 1}, {1.5f, 1.5f}, {-0.5f, 0.5f}, true},
        {"scaled to nothing", {0, 1, 1}, {100, 100}, {0.5f, 0.5f}, false},
        {"grown back", {1, 1, 1}, {0.5f, 0.5f}, {-0.5f, 0.5f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        o->GetTransform().SetLocalScale(c.scale);
        Step();
        EXPECT_EQ(poly->HasShapes(), c.hasShapes);
        if (c.hasShapes) {
            EXPECT_EQ(World().OverlapPoint(c.inside), poly);
        }
        EXPECT_EQ(World().OverlapPoint(c.outside), nullptr);
    }
}

TEST_F(PhysicsTest, ConcavePolygonsAreSplitIntoConvexPieces) {
    // A comb of ten teeth: far beyond Box2D's eight vertices, and concave.
    std::vector<Vector2> outline{{0, 0}, {20, 0}};
    for (int i = 9; i >= 0; --i) {
        float x = static_cast<float>(2 * i);
        outline.push_back({x + 2, 3});
        outline.push_back({x + 1, 3});
        outline.push_back({x + 1, 1});
        outline.push_back({x, 1});
    }
    SceneObject* o = Make("Comb", {0, 0});
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->SetPoints(outline);
    ASSERT_TRUE(poly->Problem().empty()) << poly->Problem();
    EXPECT_GE(poly->ShapeCount(), 2u);
    for (int i = 0; i < 10; ++i) {
        float x = static_cast<float>(2 * i);
        EXPECT_EQ(World().OverlapPoint({x + 1.5f, 2.5f}), poly) << "tooth " << i;
        EXPECT_EQ(World().OverlapPoint({x + 0.5f, 2.5f}), nullptr) << "gap " << i;
        EXPECT_EQ(World().OverlapPoint({x + 0.5f, 0.5f}), poly) << "spine " << i;
    }
}

TEST_F(PhysicsTest, EdgesAreSolidFromBothSides) {
    SceneObject* ground = Make("Ground", {0, 0});
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{-5, 0}, {0, 0}, {5, 0}});
    SceneObject* above = Make("Above", {-1, 0.5f});
    Body(above);
    Circle(above, 0.2f);
    SceneObject* below = Make("Below", {1, -0.5f});
    Body(below)->SetGravityScale(-1.0f);
    Circle(below, 0.2f);
    Step(60);
    EXPECT_NEAR(above->GetTransform().Position().y, 0.2f, 0.03f);
    EXPECT_NEAR(below->GetTransform().Position().y, -0.2f, 0.03f);
}

TEST_F(PhysicsTest, CollidersJoinTheNearestBodyUpTheHierarchy) {
    SceneObject* root = Make("Root", {0, 0});
    SceneObject* mid = Make("Mid", {0, 0}, root);
    SceneObject* leaf = Make("Leaf", {1, 0}, mid);
    auto* c = Circle(leaf, 0.2f);
    EXPECT_EQ(c->AttachedRigidbody(), nullptr);
    auto* rootBody = Body(root, BodyType2D::Kinematic);
    EXPECT_EQ(c->AttachedRigidbody(), rootBody);  // a body added above at run time takes it
    auto* midBody = Body(mid, BodyType2D::Kinematic);
    EXPECT_EQ(c->AttachedRigidbody(), midBody);
    midBody->SetEnabled(false);
    EXPECT_EQ(c->AttachedRigidbody(), rootBody);
    leaf->GetTransform().SetParent(nullptr);
    EXPECT_EQ(c->AttachedRigidbody(), nullptr);
    leaf->GetTransform().SetParent(&mid->GetTransform());
    EXPECT_EQ(c->AttachedRigidbody(), rootBody);
    // Deactivating the child takes only its colliders away from the body.
    auto* own = Circle(root, 0.5f);
    EXPECT_EQ(rootBody->AttachedColliders().size(), 2u);
    leaf->SetActive(false);
    EXPECT_FALSE(c->HasShapes());
    EXPECT_TRUE(own->HasShapes());
    EXPECT_EQ(rootBody->AttachedColliders().size(), 1u);
    EXPECT_TRUE(rootBody->HasBody());
}

TEST_F(PhysicsTest, ABodyFollowsWritesToItsTransform) {
    SceneObject* o = Make("Ball", {0, 5});
    auto* rb = Body(o);
    Circle(o, 0.25f);
    Step(10);
    EXPECT_LT(o->GetTransform().Position().y, 5.0f);  // falling, written back
    rb->Sleep();
    o->GetTransform().SetPosition({3, 10});
    Step();
    EXPECT_NEAR(rb->Position().x, 3.0f, 1e-4f);  // teleported
    EXPECT_TRUE(rb->IsAwake());
    o->GetTransform().SetEulerAngles({0, 0, 90});
    Step();
    EXPECT_NEAR(rb->Rotation(), 90.0f, 1e-3f);
}

TEST_F(PhysicsTest, OnlyWhatStandsBelowAWrittenTransformIsMovedAndAllOfItIs) {
    // A bare parent written by game code carries a body and a standalone collider below it.
    SceneObject* holder = Make("Holder", {0, 0});
    SceneObject* carried = Make("Carried", {1, 0}, holder);
    auto* carriedBody = Body(carried, BodyType2D::Kinematic);
    Circle(carried, 0.2f);
    SceneObject* post = Make("Post", {-1, 0}, holder);
    auto* postCollider = Circle(post, 0.2f);
    // A falling body with a static body on a child: its own write-back moves the child.
    SceneObject* faller = Make("Faller", {5, 5});
    Body(faller);
    Circle(faller, 0.25f);
    SceneObject* rider = Make("Rider", {5, 6}, faller);
    auto* riderBody = Body(rider, BodyType2D::Static);
    Circle(rider, 0.1f);
    Step();
    holder->GetTransform().SetPosition({0, 3});
    Step();
    EXPECT_NEAR(carriedBody->Position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(postCollider->GetBounds().Center().y, 3.0f, 1e-4f);
    Step(30);
    const float fallerY = faller->GetTransform().Position().y;
    EXPECT_LT(fallerY, 4.5f);
    // The rider lags its parent by the one step its new pose waits for.
    EXPECT_NEAR(riderBody->Position().y, fallerY + 1.0f, 0.1f);
}

TEST_F(PhysicsTest, AKinematicBodyMovedByItsTransformPushesInsteadOfOverlapping) {
    Floor();
    SceneObject* ball = Make("Ball", {0, 0.25f});
    Body(ball);
    Circle(ball, 0.25f);
    SceneObject* pusher = Make("Pusher", {-1.5f, 0.5f});
    Body(pusher, BodyType2D::Kinematic);
    Box(pusher, {1, 1});
    Step(10);
    for (int i = 0; i < 60; ++i) {  // a tween: 2 units over a second
        pusher->GetTransform().SetPosition({-1.5f + 2.0f * static_cast<float>(i + 1) / 60.0f, 0.5f});
        Step();
    }
    float ballX = ball->GetTransform().Position().x;
    float pusherFront = pusher->GetTransform().Position().x + 0.5f;
    EXPECT_GE(ballX - 0.25f, pusherFront - 0.05f) << "the ball is embedded in the pusher";
    EXPECT_NEAR(pusher->GetComponent<Rigidbody2D>()->Position().x, 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, TheSameSceneSteppedTwiceGivesIdenticalPositions) {
    auto run = [&] {
        engine_.reset();
        engine_ = std::make_unique<Engine>(EngineOptions{.assetsRoot = root_});
        driver_ = std::make_unique<FixedStepDriver>(*engine_);
        Floor();
        SceneObject* wall = Make("Wall", {-3, 2});
        Box(wall, {0.5f, 5});
        std::mt19937 random(7);
        std::uniform_real_distribution<float> spread(-2.5f, 2.5f);
        std::vector<SceneObject*> balls;
        for (int i = 0; i < 60; ++i) {
            SceneObject* b = Make("B" + std::to_string(i), {spread(random), 1.0f + 0.3f * static_cast<float>(i)});
            Body(b);
            Circle(b, 0.15f);
            balls.push_back(b);
        }
        Step(180);
        std::vector<Vector3> out;
        for (SceneObject* b : balls) out.push_back(b->GetTransform().Position());
        return out;
    };
    auto first = run();
    auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
    }
}

TEST_F(PhysicsTest, ACapsuleIsRoundAtItsEnds) {
    SceneObject* o = Make("Pill", {0, 0});
    auto* cap = o->AddComponent<CapsuleCollider2D>();
    cap->SetSize({1, 3});
    EXPECT_EQ(World().OverlapPoint({0, 1.45f}), cap);
    EXPECT_EQ(World().OverlapPoint({0.45f, 1.45f}), nullptr);  // the corner a box would have
    EXPECT_EQ(World().OverlapPoint({0.45f, 0}), cap);
}

TEST_F(PhysicsTest, BadShapesMadeAtRunTimeLogAndStayOut) {
    LogRecorder log;
    SceneObject* o = Make("Broken", {0, 0});
    auto* c = Circle(o, 0.0f);
    EXPECT_FALSE(c->HasShapes());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken"));
    auto* poly = o->AddComponent<PolygonCollider2D>();
    poly->SetPoints({{0, 0}, {1, 1}, {2, 2}});  // collinear
    EXPECT_FALSE(poly->HasShapes());
    // Setting a shape to what it already is rebuilds nothing, so nothing is reported again.
    const size_t errors = log.Messages(LogLevel::Error).size();
    c->SetRadius(0.0f);
    c->SetOffset(c->Offset());
    poly->SetPoints({{0, 0}, {1, 1}, {2, 2}});
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), errors);
    poly->SetPoints({{0, 0}, {1, 1}, {3, 3}});
    EXPECT_GT(log.Messages(LogLevel::Error).size(), errors) << "a real change is checked again";
    c->SetRadius(0.5f);
    EXPECT_TRUE(c->HasShapes());
}

}  // namespace
}  // namespace PhysicsTests
