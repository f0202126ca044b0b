// Poses that overflow float range never reach Box2D, whose assertions would end the program:
// bodies, colliders and joints under such a pose stay out of the world with one error
// naming the object, and setters handed NaN or infinity raise ArgumentError.
#include <limits>

#include "platform/core/Log.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace PhysicsTests {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST_F(PhysicsTest, ABodyUnderAnOverflowingScaleStaysOutWithOneError) {
    LogRecorder log;
    // Each scale is finite; their product, and so the child's world position, is not.
    SceneObject* outer = Make("Outer", {0, 0});
    outer->GetTransform().SetLocalScale({1e30f, 1e30f, 1});
    SceneObject* inner = SceneObject::Create("Inner", &outer->GetTransform());
    inner->GetTransform().SetLocalScale({1e30f, 1e30f, 1});
    SceneObject* fish = SceneObject::Create("Fish", &inner->GetTransform());
    fish->GetTransform().SetLocalPosition({1, 1, 0});
    auto* body = Body(fish);
    Circle(fish, 0.5f);
    SceneObject* wall = SceneObject::Create("Wall", &inner->GetTransform());
    wall->GetTransform().SetLocalPosition({2, 0, 0});
    Box(wall, {1, 1});
    Step(5);
    EXPECT_FALSE(body->HasBody());
    auto errorsAbout = [&](const std::string& name) {
        size_t n = 0;
        for (const auto& m : log.Messages(LogLevel::Error)) n += m.find("'" + name + "'") != std::string::npos;
        return n;
    };
    std::string all;
    for (const auto& m : log.Messages(LogLevel::Error)) all += m + "\n";
    EXPECT_EQ(errorsAbout("Fish"), 2u) << "one for the body, one for its collider\n" << all;
    EXPECT_EQ(errorsAbout("Wall"), 1u);
}

TEST_F(PhysicsTest, ALiveBodyWhosePoseOverflowsStaysWhereItWas) {
    SceneObject* parent = Make("Parent", {0, 0});
    SceneObject* rock = Make("Rock", {3, 4}, parent);
    auto* body = Body(rock, BodyType2D::Kinematic);
    Circle(rock, 0.5f);
    Step();
    ASSERT_TRUE(body->HasBody());
    LogRecorder log;
    parent->GetTransform().SetLocalScale({3e38f, 3e38f, 1});
    Step(3);
    EXPECT_EQ(body->Position(), Vector2(3, 4));
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "the body and its collider, once each";
    parent->GetTransform().SetLocalScale({1, 1, 1});
    Step();
    EXPECT_EQ(body->Position(), Vector2(3, 4));
}

TEST_F(PhysicsTest, SettersHandedNaNOrInfinityRaiseArgumentError) {
    SceneObject* o = Make("Ball", {0, 0});
    auto* body = Body(o);
    auto* circle = Circle(o, 0.5f);
    Step();
    EXPECT_THROW(body->SetVelocity({kNaN, 0}), ArgumentError);
    EXPECT_THROW(body->SetAngularVelocity(kInf), ArgumentError);
    EXPECT_THROW(body->AddForce({0, kInf}), ArgumentError);
    EXPECT_THROW(body->AddTorque(kNaN, ForceMode2D::Impulse), ArgumentError);
    EXPECT_THROW(body->SetGravityScale(kInf), ArgumentError);
    EXPECT_THROW(body->SetLinearDamping(kNaN), ArgumentError);
    EXPECT_THROW(circle->SetOffset({kInf, 0}), ArgumentError);
    EXPECT_THROW(circle->SetFriction(kNaN), ArgumentError);
    Step(3);
    EXPECT_TRUE(std::isfinite(body->Position().y));
}

}  // namespace
}  // namespace PhysicsTests
