/*
 * Checks that hinge and fixed joints hold their bodies, respect limits, follow the life of the
 * bodies they connect, and keep or measure their reference angle when cloned, made fresh or loaded
 * from a template. Bar and HingeToWorld supply the common geometry: a bar whose left end is both
 * its pivot and its anchor. Joint state is often asked for with no step in between, since joints
 * are expected to appear and vanish at once. Poses are read only after enough steps for the bodies
 * to move or settle.
 */
#include "PhysicsFixture.h"
#include "platform/core/Mathf.h"
#include "platform/core/Assets.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TemplateReader.h"

namespace PhysicsTests {
namespace {

// A 2 x 0.2 bar whose left end is at `pivot`, lying along +x.
SceneObject* Bar(const std::string& name, Vector2 pivot, SceneObject* parent = nullptr) {
    SceneObject* bar = SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
    // The position is the bar's centre, half its length to the right of the pivot: a pivot at x =
    // 2 gives a centre at 3 and a bar from 2 to 4.
    bar->GetTransform().SetPosition({pivot.x + 1.0f, pivot.y});
    bar->AddComponent<Rigidbody2D>();
    bar->AddComponent<BoxCollider2D>()->SetSize({2.0f, 0.2f});
    return bar;
}

HingeJoint2D* HingeToWorld(SceneObject* bar) {
    // No connected body is set, so the bar hangs from a fixed point in the world. The anchor is
    // local to the bar, and -1 is its left end.
    auto* h = bar->AddComponent<HingeJoint2D>();
    h->SetAnchor({-1, 0});
    return h;
}

TEST_F(PhysicsTest, HingeLimitsHold) {
    struct Case {
        const char* name;
        bool limits;
        float lower, upper;
        // Clockwise angles are negative, so a falling bar stops at its lower limit, or at -90 when
        // nothing holds it.
        float restsAt;  // the bar falls clockwise under gravity
    };
    std::vector<Case> cases = {
        {"narrow", true, -15, 15, -15},
        {"one-sided", true, -45, 0, -45},
        {"none: hangs down", false, 0, 0, -90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* bar = Bar(std::string("Bar ") + c.name, {0, 0});
        // Strong damping lets the bar stop swinging within the 480 steps, so that its final angle
        // can be compared.
        bar->GetComponent<Rigidbody2D>()->SetAngularDamping(10.0f);
        auto* h = HingeToWorld(bar);
        if (c.limits) {
            h->SetLimits(c.lower, c.upper);
            h->SetUseLimits(true);
        }
        ASSERT_TRUE(h->IsActive());
        // Both start at 0, the angle of the bar as built, and follow the whole motion, so a limit
        // that is overshot and then recovered still fails.
        float lowest = 0, highest = 0;
        for (int i = 0; i < 480; ++i) {
            Step();
            lowest = std::min(lowest, h->JointAngle());
            highest = std::max(highest, h->JointAngle());
        }
        if (c.limits) {
            EXPECT_GE(lowest, c.lower - 2.0f);
            EXPECT_LE(highest, c.upper + 2.0f);
        }
        EXPECT_NEAR(h->JointAngle(), c.restsAt, 2.0f);
        // The pivot stays put.
        Vector2 pivot = h->WorldAnchor();
        EXPECT_NEAR(pivot.x, 0.0f, 0.02f);
        EXPECT_NEAR(pivot.y, 0.0f, 0.02f);
        // The next bar is built at the same pivot, so this one has to be gone at once or the two
        // would overlap.
        DestroyImmediate(bar);
    }
    EXPECT_THROW(HingeToWorld(Bar("Bad", {5, 5}))->SetLimits(10, -10), ArgumentError);
}

TEST_F(PhysicsTest, FixedJointsHoldBodiesRigidly) {
    Floor();
    SceneObject* a = Make("A", {0, 2});
    Body(a);
    Box(a, {0.5f, 0.5f});
    SceneObject* b = Make("B", {0.5f, 2.5f});
    Body(b);
    Circle(b, 0.2f);
    auto* weld = b->AddComponent<FixedJoint2D>();
    weld->SetConnectedBody(a->GetComponent<Rigidbody2D>());
    Step(120);
    Vector3 pa = a->GetTransform().Position(), pb = b->GetTransform().Position();
    EXPECT_NEAR(Vector3::Distance(pa, pb), std::sqrt(0.5f), 0.01f);
    // B still sits at 45 degrees in A's frame, however the pair came to rest.
    float seen = std::atan2(pb.y - pa.y, pb.x - pa.x) * Mathf::Rad2Deg - a->GetComponent<Rigidbody2D>()->Rotation();
    // Taking away A's own rotation gives the direction in A's frame: if A had turned by 90
    // degrees, B would be seen at 135, and 135 - 90 = 45. DeltaAngle wraps the result, so a whole
    // turn more or less doesn't matter.
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, seen), 45.0f, 1.0f);
    EXPECT_LT(pa.y, 1.0f);  // it fell
}

TEST_F(PhysicsTest, JointsComeAndGoWithTheirBodiesAndTheirEnabledFlag) {
    SceneObject* anchor = Make("Anchor", {0, 0});
    Body(anchor, BodyType2D::Static);
    SceneObject* bob = Make("Bob", {0, -1});
    Body(bob);
    Circle(bob, 0.2f);
    auto* h = bob->AddComponent<HingeJoint2D>();
    h->SetConnectedBody(anchor->GetComponent<Rigidbody2D>());
    // A Ref can still be asked whether the joint lives after it is destroyed, which the plain
    // pointer can't.
    Ref<Joint2D> handle(h);
    EXPECT_TRUE(h->IsActive());
    anchor->SetActive(false);
    EXPECT_FALSE(h->IsActive());
    anchor->SetActive(true);
    EXPECT_TRUE(h->IsActive());
    h->SetEnabled(false);
    Step(30);
    EXPECT_LT(bob->GetTransform().Position().y, -1.5f);  // it fell free
    h->SetEnabled(true);
    EXPECT_TRUE(h->IsActive());
    // Switching the joint off and on must bring back the same component rather than add another.
    EXPECT_EQ(bob->GetComponents<Joint2D>().size(), 1u);
    Destroy(anchor);
    Step();
    EXPECT_FALSE(handle.IsAlive());  // died with its connected body
    EXPECT_TRUE(bob->GetComponents<Joint2D>().empty());
}

TEST_F(PhysicsTest, ACloneOfALiveJointKeepsItsReferenceAngle) {
    SceneObject* rope = Make("Rope", {0, 0});
    SceneObject* first = Bar("First", {0, 0}, rope);
    // A kinematic first bar stays put under gravity. It ends at x = 2, just where the second bar
    // begins, so the joint is straight when it is made.
    first->GetComponent<Rigidbody2D>()->SetBodyType(BodyType2D::Kinematic);
    SceneObject* second = Bar("Second", {2, 0}, rope);
    auto* hinge = second->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0});
    hinge->SetConnectedBody(first->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(hinge->HasReferenceAngle());
    EXPECT_NEAR(hinge->ReferenceAngle(), 0.0f, 1e-4f);
    // Bend the rope, then copy it: the copy keeps the angle at which the joint is straight.
    second->GetTransform().SetEulerAngles({0, 0, 30});
    Step();
    // The copy is made while the second bar is bent by about 30 degrees. Measuring anew would give
    // about that angle, so a reference near 0 shows that the stored one was copied.
    SceneObject* copy = Instantiate(*rope);
    auto* copied = copy->GetComponentInChildren<HingeJoint2D>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied, hinge);
    EXPECT_TRUE(copied->IsActive());
    EXPECT_NEAR(copied->ReferenceAngle(), 0.0f, 1e-4f);
    // The copied joint must point at the body inside the copy, not at the one in the rope it came
    // from.
    EXPECT_EQ(copied->ConnectedBody(), copy->GetTransform().Find("First")->GetSceneObject().GetComponent<Rigidbody2D>());
    // A joint made fresh in the bent pose measures the bend instead.
    SceneObject* fresh = Bar("Fresh", {2, 3});
    // The turn has to come before the hinge is added, because the reference angle is measured from
    // the pose at that moment.
    fresh->GetTransform().SetEulerAngles({0, 0, 30});
    auto* measured = HingeToWorld(fresh);
    EXPECT_NEAR(measured->ReferenceAngle(), 30.0f, 1e-3f);
}

TEST_F(PhysicsTest, AuthoredJointsAndBodiesLoadFromATemplate) {
    // Bob hangs at y = -2 with its anchor 2 above its centre, so the pivot falls on Top. The
    // connected body is given by Top's id, which the reader has to resolve.
    nlohmann::json doc = nlohmann::json::parse(R"({"root": {"name": "Pendulum", "children": [
        {"id": "top", "name": "Top", "position": [0, 0],
         "components": [{"type": "Platform.Rigidbody2D", "fields": {"bodyType": 2}}]},
        {"name": "Bob", "position": [0, -2],
         "components": [{"type": "Platform.Rigidbody2D", "fields": {"mass": 3}},
                        {"type": "Platform.CircleCollider2D", "fields": {"radius": 0.25, "isTrigger": false}},
                        {"type": "Platform.HingeJoint2D",
                         "fields": {"connectedBody": {"ref": "top"}, "anchor": [0, 2], "useLimits": true,
                                    "lowerAngle": -10, "upperAngle": 10, "referenceAngle": null}}]}]}})");
    auto tmpl = TemplateReader::ReadTemplate(doc, "pendulum.json", engine_->GetAssets());
    SceneObject* live = Instantiate(*tmpl);
    auto* bob = live->GetTransform().Find("Bob");
    ASSERT_NE(bob, nullptr);
    auto* hinge = bob->GetSceneObject().GetComponent<HingeJoint2D>();
    EXPECT_TRUE(hinge->IsActive());
    EXPECT_FLOAT_EQ(bob->GetSceneObject().GetComponent<Rigidbody2D>()->Mass(), 3.0f);
    // A sideways push swings Bob against a limit; without the limits it could swing well past the
    // 12 degrees allowed below, which are the limit of 10 plus some give.
    bob->GetSceneObject().GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    Step(60);
    EXPECT_LE(std::fabs(hinge->JointAngle()), 12.0f);
}

}  // namespace
}  // namespace PhysicsTests
