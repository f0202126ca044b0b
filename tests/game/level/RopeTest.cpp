// Ropes: splitting, trimming and fading, the line, anchors, stretch bridges, and the builder
// that lays the segments.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/level/Rope.h"
#include "game/level/RopeMaker.h"
#include "game/level/RopeNode.h"
#include "game/level/StretchBridge.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Gradient.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/game/level/LevelFixture.h"

namespace LevelTests {
namespace {

using Fix = RopeMaker::FixEndType;

// The most segments alive at any physics step since the last reset.
class SegmentCounter : public Platform::Component {
public:
    // Static, because the engine calls the component without any test context. The test sets the
    // pointer before the first step and resets the maximum when it wants a fresh count.
    static inline Platform::Engine* engine = nullptr;
    static inline size_t most = 0;
    // Runs inside the physics step, so it sees the segments that are alive at that moment and not
    // just those left at the end of the frame.
    void OnPhysicsStep() override { most = std::max(most, engine->FindObjectsOfType<RopeNode>(false).size()); }
    static void Describe(Platform::TypeBuilder<SegmentCounter>&) {}
};
PLATFORM_REGISTER_TYPE(SegmentCounter, "Tests.Level.SegmentCounter")

class Ropes : public LevelTest {
public:
    // A straight rope of `n` segments 0.5 long from the origin along +x, segment k named
    // "s<k>" and centred at x = 0.5 k.
    Rope& Make(int n, int shortest = 1, Fix first = Fix::Free, Fix last = Fix::Free, bool bridges = false) {
        // The length is (n - 1) x 0.5 because segments are laid by their centres from end1 to
        // end2: n = 5 gives a path of 2.0 and centres at 0, 0.5, 1, 1.5 and 2.
        Platform::SceneObject& o = Place("Prefabs/Rope/Rope");
        auto* maker = o.GetComponent<RopeMaker>();
        maker->end1 = {0, 0, 0};
        maker->end2 = {0.5f * static_cast<float>(n - 1), 0, 0};
        maker->fixEnd1 = first;
        maker->fixEnd2 = last;
        // CreateRope returns an error text, and an empty string means success.
        EXPECT_EQ(maker->CreateRope(), "");
        auto* rope = o.GetComponent<Rope>();
        rope->shortestNodeCount = shortest;
        rope->generateStrechBridgeColliders = bridges;
        std::vector<RopeNode*> nodes = rope->GetNodes();
        EXPECT_EQ(static_cast<int>(nodes.size()), n);
        // The names stay with the segments through a cut and are copied with them, so the tests
        // can tell which segment ended in which piece.
        for (size_t k = 0; k < nodes.size(); ++k) nodes[k]->GetSceneObject().SetName("s" + std::to_string(k));
        return *rope;
    }

    // Lists the names in rope order. The null test comes first, and a destroyed rope is reported
    // as "gone" without its segments being read.
    static std::string Names(Rope* r) {
        if (r == nullptr || !Platform::IsAlive(r)) return "gone";
        std::string s;
        for (RopeNode* n : r->GetNodes()) s += (s.empty() ? "" : " ") + n->GetSceneObject().Name();
        return s;
    }

    // Returns the first rope that is not the given one, or null. With more than two ropes the
    // answer would be ambiguous, so the tests remove their ropes after each case.
    Rope* Other(const Rope& r) {
        for (Rope* x : engine->FindObjectsOfType<Rope>(false))
            if (x != &r) return x;
        return nullptr;
    }

    // A segment reaches 0.25 to each side of its centre, so an offset of 0.1 is clearly inside one
    // half. Segment 2 gives x = 0.9 for the first half and 1.1 for the second.
    static Platform::Vector3 OnSegment(int k, bool firstHalf) {
        return {0.5f * static_cast<float>(k) + (firstHalf ? -0.1f : 0.1f), 0, 0};
    }
};

// One cut and the names expected in each piece. isLast is passed on to CutAt.
struct SplitCase {
    int n, shortest, segment;
    bool firstHalf, isLast;
    std::string original, copy;  // "" for the copy: no split
};

TEST_F(Ropes, SplitKeepsTheSegmentsAfterTheCutAndCopiesThoseUpToIt) {
    // A cut in the first half separates a segment from the one before it, a cut in the second half
    // from the one after. With 5 segments, segment 2 and the first half, the copy gets s0 s1 and
    // the original keeps s2 s3 s4. With shortest 2, a cut before s4 would leave one segment, so it
    // moves back one joint. Three segments cannot give two pieces of two, so nothing is split.
    // isLast moves the cut to the last joint.
    const std::vector<SplitCase> cases = {
        {2, 1, 0, false, false, "s1", "s0"},
        {2, 1, 0, true, false, "s0 s1", ""},
        {2, 1, 1, false, false, "s0 s1", ""},
        {5, 1, 2, true, false, "s2 s3 s4", "s0 s1"},
        {5, 1, 0, true, true, "s4", "s0 s1 s2 s3"},
        {5, 2, 4, true, false, "s3 s4", "s0 s1 s2"},
        {3, 2, 0, false, false, "s0 s1 s2", ""},
        {3, 2, 1, true, false, "s0 s1 s2", ""},
        {3, 2, 1, false, false, "s0 s1 s2", ""},
        {3, 2, 2, true, false, "s0 s1 s2", ""},
        {5, std::numeric_limits<int>::max(), 2, false, true, "s0 s1 s2 s3 s4", ""},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE("n " + std::to_string(c.n) + ", shortest " + std::to_string(c.shortest) + ", segment " +
                     std::to_string(c.segment) + (c.firstHalf ? ", first half" : ", second half"));
        Rope& rope = Make(c.n, c.shortest);
        rope.GetNodes()[c.segment]->CutAt(OnSegment(c.segment, c.firstHalf), c.isLast);
        Rope* copy = Other(rope);
        EXPECT_EQ(Names(&rope), c.original);
        EXPECT_EQ(copy == nullptr ? "" : Names(copy), c.copy);
        // A split marks the original as complete and both pieces as cut from a rope. A refused cut
        // must leave the original unmarked.
        EXPECT_EQ(rope.IsComplete(), !c.copy.empty());
        EXPECT_EQ(rope.isSubCut(), !c.copy.empty());
        if (copy != nullptr) {
            EXPECT_FALSE(copy->IsComplete());
            EXPECT_TRUE(copy->isSubCut());
        }
        driver->Step();  // trimmed segments are gone by the next frame, from every list
        EXPECT_EQ(Names(&rope), c.original);
        // Counted through the object tree with inactive objects included, which catches a segment
        // that was dropped from the rope's list but is still a child.
        EXPECT_EQ(static_cast<int>(rope.GetSceneObject().GetComponentsInChildren<RopeNode>(true).size()),
                  static_cast<int>(rope.GetNodes().size()));
        if (copy != nullptr) {
            EXPECT_EQ(Names(copy), c.copy);
        }
        // Removed at once and not at the end of the frame, so that Other finds nothing from this
        // case in the next one.
        Platform::DestroyImmediate(&rope.GetSceneObject());
        if (copy != nullptr) Platform::DestroyImmediate(&copy->GetSceneObject());
    }
}

// A split copies the whole rope and trims both sides later. If a physics step ran in between, two
// full sets of bodies would lie on top of each other and push apart.
TEST_F(Ropes, NoPhysicsStepSeesTheCopyAndTheOriginalOverlapping) {
    Rope& rope = Make(5);
    SegmentCounter::engine = engine.get();
    Platform::SceneObject::Create("Counter")->AddComponent<SegmentCounter>();
    // Lets the counter start before the cut is made.
    driver->Step();
    rope.GetNodes()[2]->CutAt(OnSegment(2, true), false);
    EXPECT_EQ(engine->FindObjectsOfType<RopeNode>(false).size(), 10u) << "both full sets until the end of the frame";
    // Forgets the count from the step before the cut, so the maximum belongs to the next step
    // alone.
    SegmentCounter::most = 0;
    driver->Step();
    // Two segments in the copy and three in the original, with nothing counted twice.
    EXPECT_EQ(SegmentCounter::most, 5u);
    EXPECT_EQ(heard, std::vector<std::string>{}) << "cuts are silent";
}

TEST_F(Ropes, ACutWithoutARopeAboveIsLoggedAndDoesNothing) {
    auto* o = Platform::SceneObject::Create("Loose");
    auto* node = o->AddComponent<RopeNode>();
    Platform::LogRecorder log;
    node->CutAt({0, 0, 0}, false);
    // Compares the whole list, so a second error would fail as well.
    EXPECT_EQ(log.Messages(Platform::LogLevel::Error), std::vector<std::string>{"No rope to manage the cut"});
}

// How each end is held, and which piece is expected to fade after a cut in the middle.
struct PinCase {
    Fix first, last;
    bool originalFades, copyFades;
};

TEST_F(Ropes, PiecesCutFromAPinnedEndFadeAndGo) {
    // A piece fades when the end it was cut away from is held. With the first end held, that end
    // stays with the copy, so the original fades. With both ends held, each piece has lost a held
    // end and both fade. With both free, neither does.
    const std::vector<PinCase> cases = {
        {Fix::Pivotable, Fix::Free, true, false},
        {Fix::Free, Fix::Fixed, false, true},
        {Fix::Fixed, Fix::Pivotable, true, true},
        {Fix::Free, Fix::Free, false, false},
    };
    for (const PinCase& c : cases) {
        SCOPED_TRACE("ends " + std::to_string(static_cast<int>(c.first)) + "/" + std::to_string(static_cast<int>(c.last)));
        Rope& rope = Make(6, 1, c.first, c.last);
        // A gradient that differs in mode, colours and key count from a plain one, so a fade that
        // rebuilt it would be noticed below.
        rope.lr->colorGradient = {Platform::GradientMode::Fixed,
                                  {{Platform::Color::White(), 0.0f}, {Platform::Color(0.8f, 0.5f, 0.2f, 1.0f), 1.0f}},
                                  {{1.0f, 0.0f}, {1.0f, 1.0f}}};
        driver->Step(10);  // let it sag and move
        // Collected before the cut, because afterwards the rope's list holds the kept segments
        // alone.
        const std::vector<RopeNode*> before = rope.GetNodes();
        std::vector<Platform::Vector2> velocities;
        std::vector<float> spins;
        for (RopeNode* n : before) {
            // Recorded just before the cut, with no step in between, so the copied bodies can be
            // compared directly.
            velocities.push_back(n->rb->Velocity());
            spins.push_back(n->rb->AngularVelocity());
        }
        // Fixing rotation stops a body's spin, so only on the segments the original keeps.
        for (size_t k = 3; k < before.size(); ++k) before[k]->rb->SetFixedRotation(true);
        // A cut at the centre of segment 2 counts as its second half here: three segments go to
        // the copy and three stay.
        before[2]->CutAt(before[2]->GetTransform().Position(), false);
        Rope* copy = Other(rope);
        // Fatal, because the rest of the loop uses the copy.
        ASSERT_NE(copy, nullptr);
        // The copy's bodies move on as the originals did; the original's lose their constraint.
        std::vector<RopeNode*> copied = copy->GetNodes();
        ASSERT_EQ(copied.size(), 3u);
        for (size_t k = 0; k < copied.size(); ++k) {
            EXPECT_EQ(copied[k]->rb->Velocity().x, velocities[k].x);
            EXPECT_EQ(copied[k]->rb->Velocity().y, velocities[k].y);
            EXPECT_NEAR(copied[k]->rb->AngularVelocity(), spins[k], 1e-3f);  // degrees, through radians
        }
        for (RopeNode* n : rope.GetNodes()) EXPECT_FALSE(n->rb->FixedRotation());
        EXPECT_EQ(rope.isFadingOut(), c.originalFades);
        EXPECT_EQ(copy->isFadingOut(), c.copyFades);
        if (c.originalFades) {
            // A fading piece is made light, so that it hardly pushes other bodies while it goes.
            EXPECT_FLOAT_EQ(rope.GetNodes()[0]->rb->Mass(), 0.01f);
        }
        // These handles notice when an object is destroyed. The plain reference and pointer do
        // not, so they are used after the long steps below just where the piece is known to be
        // alive.
        Platform::Ref<Rope> keepRope(&rope), keepCopy(copy);
        // 149 steps are 2.48 s, one step short of the start of the fade.
        driver->Step(149);  // just before 2.5 s: still fully drawn
        ASSERT_TRUE(keepRope.IsAlive());
        ASSERT_TRUE(keepCopy.IsAlive());
        EXPECT_EQ(rope.lr->colorGradient.alphaKeys[0].alpha, 1.0f);
        EXPECT_EQ(copy->lr->colorGradient.alphaKeys[0].alpha, 1.0f);
        driver->Step(45);  // 3.25 s: half way
        if (c.originalFades) {
            // Only the alphas fade: the mode, colour keys and key times stay.
            const Platform::Gradient& g = rope.lr->colorGradient;
            // 194 steps are 3.23 s, about half of the stretch from 2.5 s to 4 s, so the alpha must
            // lie strictly between the ends.
            EXPECT_LT(g.alphaKeys[0].alpha, 1.0f);
            EXPECT_GT(g.alphaKeys[0].alpha, 0.0f);
            EXPECT_EQ(g.mode, Platform::GradientMode::Fixed);
            ASSERT_EQ(g.colorKeys.size(), 2u);
            EXPECT_EQ(g.colorKeys[1].color, Platform::Color(0.8f, 0.5f, 0.2f, 1.0f));
            EXPECT_EQ(g.alphaKeys[1].time, 1.0f);
        }
        if (c.copyFades) {
            EXPECT_LT(copy->lr->colorGradient.alphaKeys[0].alpha, 1.0f);
        }
        // 242 steps in all, or 4.03 s.
        driver->Step(48);  // past 4 s
        EXPECT_EQ(keepRope.IsAlive(), !c.originalFades);
        EXPECT_EQ(keepCopy.IsAlive(), !c.copyFades);
        // A piece that stays can be cut again.
        if (Rope* r = keepRope.Get()) {
            // The piece has three segments, and a cut at the centre of the middle one leaves its
            // last segment alone.
            r->GetNodes()[1]->CutAt(r->GetNodes()[1]->GetTransform().Position(), false);
            EXPECT_EQ(r->GetNodes().size(), 1u);
            Platform::DestroyImmediate(&r->GetSceneObject());
        }
        // The cut above may have made another rope, so everything that is left is removed before
        // the next case.
        for (Rope* x : engine->FindObjectsOfType<Rope>(false)) Platform::DestroyImmediate(&x->GetSceneObject());
    }
}

TEST_F(Ropes, AFadingRopeIsNotCutAgain) {
    Rope& rope = Make(6, 1, Fix::Pivotable, Fix::Free);
    // The first end is held and goes to the copy, so the original, with s2 to s5, begins to fade.
    rope.GetNodes()[1]->CutAt(OnSegment(1, false), false);
    ASSERT_TRUE(rope.isFadingOut());
    const size_t left = rope.GetNodes().size();
    // Four segments and a minimum of 1 would normally allow this cut, so the fading alone is what
    // stops it.
    rope.GetNodes()[1]->CutAt(rope.GetNodes()[1]->GetTransform().Position(), false);
    EXPECT_EQ(rope.GetNodes().size(), left);
    EXPECT_EQ(engine->FindObjectsOfType<Rope>(false).size(), 2u);
}

TEST_F(Ropes, SpritesFadeTogetherWhenTheRopeIsNotALine) {
    Rope& rope = Make(4, 1, Fix::Pivotable, Fix::Free);
    rope.useLineRenderer = false;
    // Applies the change at once: the line is emptied and switched off, and the segments' own
    // sprites are shown.
    rope.RefreshVisuals();
    EXPECT_FALSE(rope.lr->IsEnabled());
    EXPECT_EQ(rope.lr->PositionCount(), 0);
    for (RopeNode* n : rope.GetNodes()) EXPECT_TRUE(n->rend->IsEnabled());
    rope.GetNodes()[1]->CutAt(OnSegment(1, false), false);
    Platform::Ref<Rope> keep(&rope);
    driver->Step(149);
    // The same times as for a line: full at 2.48 s, partly faded at 3.23 s and gone after 4 s. All
    // segments are checked because each has its own sprite colour.
    for (RopeNode* n : rope.GetNodes()) EXPECT_EQ(n->rend->color.a, 1.0f);
    driver->Step(45);
    for (RopeNode* n : rope.GetNodes()) EXPECT_LT(n->rend->color.a, 1.0f);
    driver->Step(48);
    EXPECT_FALSE(keep.IsAlive());
}

TEST_F(Ropes, TheLineRunsThroughTheSegments) {
    Rope& four = Make(4);
    driver->Step();
    Platform::LineRenderer& l = *four.lr;
    ASSERT_EQ(l.PositionCount(), 4);
    // The line is drawn in the rope's own space, so its points equal the segments' local
    // positions.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(l.GetPosition(k).x, four.GetNodes()[k]->GetTransform().LocalPosition().x);
    // The length is counted in gaps between segments, so four segments give 3.
    EXPECT_EQ(l.GetFloat("_RopeLength"), 3.0f);
    EXPECT_FALSE(l.useWorldSpace);
    Platform::DestroyImmediate(&four.GetSceneObject());

    Rope& one = Make(1);
    // A single segment has no neighbour to draw a line to, so the line spans the segment itself:
    // 0.5 long x factor 1.0, which is 0.25 to each side of its centre.
    one.nodeLineLengthFactor = 1.0f;
    driver->Step();
    ASSERT_EQ(one.lr->PositionCount(), 2);
    const Platform::Vector3 c = one.GetNodes()[0]->GetTransform().LocalPosition();
    EXPECT_NEAR(one.lr->GetPosition(0).x - c.x, -0.25f, 1e-5f);
    EXPECT_NEAR(one.lr->GetPosition(1).x - c.x, 0.25f, 1e-5f);
    EXPECT_EQ(one.lr->GetFloat("_RopeLength"), 1.0f);
    one.useLineRenderer = false;
    // Unlike the sprite test, nothing calls RefreshVisuals here: the regular update picks the
    // change up.
    driver->Step();
    EXPECT_EQ(one.lr->PositionCount(), 0);
}

TEST_F(Ropes, AnchorTypeIsTheFirstEnabledJointToTheWorld) {
    Rope& rope = Make(2);
    RopeNode& first = *rope.GetNodes()[0];
    RopeNode& second = *rope.GetNodes()[1];
    EXPECT_EQ(first.GetFixedType(), Fix::Free);
    // The second segment is hinged to the first by the builder, so a joint by itself is not
    // enough: it must have no connected body.
    EXPECT_EQ(second.GetFixedType(), Fix::Free) << "a hinge to another body does not anchor";
    // A new joint has no connected body and so holds the segment to the world.
    auto* hinge = first.GetSceneObject().AddComponent<Platform::HingeJoint2D>();
    EXPECT_EQ(first.GetFixedType(), Fix::Pivotable);
    // The hinge stays on the object but is disabled. If it were still counted, it would come
    // before the fixed joint and the result would stay Pivotable.
    hinge->SetEnabled(false);
    first.GetSceneObject().AddComponent<Platform::FixedJoint2D>();
    EXPECT_EQ(first.GetFixedType(), Fix::Fixed);
}

// A bridge is an extra capsule on a segment that covers the gap to the segment before it. This
// follows the bridges from creation through stretching to a cut.
TEST_F(Ropes, BridgesStretchAcrossJointsAndGoWithThem) {
    Rope& rope = Make(4, 1, Fix::Pivotable, Fix::Free, true);
    driver->Step();
    std::vector<RopeNode*> nodes = rope.GetNodes();
    // The first segment has nothing before it to bridge to.
    EXPECT_EQ(nodes[0]->GetSceneObject().GetComponents<StretchBridge>().size(), 0u);
    for (int k = 1; k < 4; ++k) {
        StretchBridge* b = nodes[k]->stretchBridge.Get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->thatNode.Get(), nodes[k - 1]);
        // The bridge overlaps the ends of both segments it joins. Without these exceptions it
        // would collide with them and push them apart.
        EXPECT_TRUE(Platform::PhysicsWorld2D::Require().IsCollisionIgnored(*b->capCol, *nodes[k]->col));
        EXPECT_TRUE(Platform::PhysicsWorld2D::Require().IsCollisionIgnored(*b->capCol, *nodes[k - 1]->col));
        EXPECT_EQ(b->capCol->Direction(), Platform::CapsuleDirection2D::Horizontal);
    }
    // Pulled apart, the capsule spans from this segment's -x end to the other's +x end.
    Platform::Transform& t = nodes[2]->GetTransform();
    nodes[1]->stretchBridge->Refit();
    // Neighbouring ends meet while the joint is closed, so the capsule has almost no length. The
    // tolerance allows for the little the rope has moved in one step.
    EXPECT_NEAR(nodes[1]->stretchBridge->capCol->Size().x, 0.0f, 0.02f);
    // Opens a gap of 0.3. Seen from s2, its own end is at -0.25 and the end of s1 is now at -0.55,
    // so the capsule is 0.3 long with its middle at -0.4.
    t.SetLocalPosition(t.LocalPosition() + Platform::Vector3{0.3f, 0, 0});
    nodes[2]->stretchBridge->Refit();
    EXPECT_NEAR(nodes[2]->stretchBridge->capCol->Size().x, 0.3f, 0.02f);
    EXPECT_NEAR(nodes[2]->stretchBridge->capCol->Offset().x, -0.4f, 0.02f);

    // The second half of s1, so the cut falls between s1 and s2.
    nodes[1]->CutAt(OnSegment(1, false), false);
    Rope* copy = Other(rope);
    ASSERT_NE(copy, nullptr);
    // Gives the trimmed segments time to go and the copy time to set up its own bridge.
    driver->Step(2);
    // Kept: s2 and s3, with one bridge between them; the joint from s2 to s1 and its bridge went.
    EXPECT_EQ(rope.GetSceneObject().GetComponentsInChildren<StretchBridge>().size(), 1u);
    // Two segment capsules and one bridge capsule. A larger number would mean that a removed
    // bridge left its collider behind.
    EXPECT_EQ(rope.GetSceneObject().GetComponentsInChildren<Platform::CapsuleCollider2D>().size(), 3u);
    // The copy (s0, s1) made its own one bridge and carried no stale ones.
    std::vector<StretchBridge*> copied = copy->GetSceneObject().GetComponentsInChildren<StretchBridge>();
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0]->thatNode.Get(), copy->GetNodes()[0]);
    EXPECT_EQ(copy->GetSceneObject().GetComponentsInChildren<Platform::CapsuleCollider2D>().size(), 3u);
}

// The builder ------------------------------------------------------------------------------

struct SmoothCase {
    // The threshold is a turning angle in degrees. passes is the most rounds of cutting allowed,
    // and points is the size of the path that results.
    float smoothness, threshold;
    int passes;
    size_t points;
};

TEST_F(Ropes, SmoothingCutsCornersSharperThanTheThreshold) {
    auto* o = Platform::SceneObject::Create("Maker");
    auto* m = o->AddComponent<RopeMaker>();
    // One right-angled corner at (1, 0), a turn of 90 degrees.
    m->end1 = {0, 0, 0};
    m->midPoints = {{1, 0, 0}};
    m->end2 = {1, 1, 0};
    // A corner is cut when its turn exceeds the threshold. At 0.25 the turn of 90 is above 65, and
    // the single pass turns 3 points into 5. Those leave turns of about 27, 37 and 27 degrees, so
    // the second pass at 0.375 and 0.5 finds nothing to cut. Lower thresholds let later passes go
    // on to 9 and 17 points.
    const std::vector<SmoothCase> cases = {
        {0.0f, 120.0f, 0, 3}, {0.125f, 81.1f, 0, 3}, {0.25f, 65.0f, 1, 5}, {0.375f, 52.6f, 2, 5},
        {0.5f, 42.2f, 2, 5},  {0.75f, 24.7f, 3, 9},  {1.0f, 10.0f, 4, 17},
    };
    for (const SmoothCase& c : cases) {
        SCOPED_TRACE("smoothness " + std::to_string(c.smoothness));
        m->smoothness = c.smoothness;
        EXPECT_NEAR(RopeMaker::SmoothingThreshold(c.smoothness), c.threshold, 0.05f);
        EXPECT_EQ(RopeMaker::SmoothingPasses(c.smoothness), c.passes);
        EXPECT_EQ(m->CalculateSmoothedLocalPoints().size(), c.points);
    }
    // One pass cuts the corner to the centroid of itself and its sides' midpoints.
    m->smoothness = 0.25f;
    const std::vector<Platform::Vector3> one = m->CalculateSmoothedLocalPoints();
    // The midpoints of the sides are (0.5, 0) and (1, 0.5). Their average with the corner (1, 0)
    // is (2.5 / 3, 0.5 / 3), or about (0.8333, 0.1667).
    const std::vector<Platform::Vector3> want = {{0, 0, 0}, {0.5f, 0, 0}, {0.8333f, 0.1667f, 0}, {1, 0.5f, 0}, {1, 1, 0}};
    ASSERT_EQ(one.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_NEAR(one[i].x, want[i].x, 1e-4f);
        EXPECT_NEAR(one[i].y, want[i].y, 1e-4f);
    }
    // A straight path never changes.
    m->midPoints = {{0.5f, 0, 0}, {2, 0, 0}};
    m->end2 = {3, 0, 0};
    m->smoothness = 1.0f;
    EXPECT_EQ(m->CalculateSmoothedLocalPoints().size(), 4u);
    // A repeated point has a side of no length: its angle is 0.
    m->midPoints = {{1, 0, 0}, {1, 0, 0}};
    m->end2 = {1, 1, 0};
    // The repeated point hides the right angle, since each of the two equal points has one side
    // without length. All four points come back unchanged.
    EXPECT_EQ(m->CalculateSmoothedLocalPoints().size(), 4u);
}

// Shares the rope helpers but works on a maker whose settings are left as the template has them.
class Builder : public Ropes {
public:
    // Unlike Make, this builds nothing, so a test can change the settings first.
    RopeMaker& Maker() {
        Platform::SceneObject& o = Place("Prefabs/Rope/Rope");
        return *o.GetComponent<RopeMaker>();
    }
    // Local x of each segment in child order, which is the order in which they were laid.
    static std::vector<float> CentresX(RopeMaker& m) {
        std::vector<float> xs;
        for (RopeNode* n : m.GetSceneObject().GetComponentsInChildren<RopeNode>(true))
            xs.push_back(n->GetTransform().LocalPosition().x);
        return xs;
    }
};

TEST_F(Builder, DefaultsLayThreeSegmentsHingedWithinLimitsAndPinnedAtBothEnds) {
    RopeMaker& m = Maker();
    m.ropeNodePrefabs = {Platform::Resources::Load<Platform::SceneObject>("Prefabs/Rope/RopeNode")->GetComponent<RopeNode>()};
    auto* tmpl = m.ropeNodePrefabs[0].Get();
    // The loaded template is shared, so its length is put back after the build. The rebuild at the
    // end of this test counts on the original 0.5.
    const float savedLength = tmpl->nodeLength;
    tmpl->nodeLength = 1.0f;
    ASSERT_EQ(m.CreateRope(), "");
    tmpl->nodeLength = savedLength;
    std::vector<RopeNode*> nodes = m.GetSceneObject().GetComponentsInChildren<RopeNode>(true);
    ASSERT_EQ(nodes.size(), 3u);
    // The default path runs from -1 to 1, which holds three segments of length 1.
    EXPECT_EQ(CentresX(m), (std::vector<float>{-1, 0, 1}));
    for (size_t k = 1; k < 3; ++k) {
        std::vector<Platform::HingeJoint2D*> hinges = nodes[k]->GetSceneObject().GetComponents<Platform::HingeJoint2D>();
        ASSERT_GE(hinges.size(), 1u);
        // The joint to the previous segment is added first. The last segment carries a second
        // hinge for its end, which is why that one is read with back() below.
        Platform::HingeJoint2D* h = hinges[0];
        EXPECT_EQ(h->ConnectedBody(), nodes[k - 1]->rb.Get());
        EXPECT_FALSE(h->AutoConfigureConnectedAnchor());
        EXPECT_TRUE(h->UseLimits());
        EXPECT_EQ(h->LowerAngle(), -10.0f);
        EXPECT_EQ(h->UpperAngle(), 10.0f);
        EXPECT_EQ(h->Anchor().x, -0.5f);
        // The two anchors are half a segment from their centres, so both name the same point where
        // the segments meet. They are fixed by hand because automatic anchors are switched off.
        EXPECT_EQ(h->ConnectedAnchor().x, 0.5f);
    }
    EXPECT_EQ(nodes[0]->GetFixedType(), Fix::Pivotable);
    EXPECT_EQ(nodes[2]->GetFixedType(), Fix::Pivotable);
    EXPECT_EQ(nodes[0]->GetSceneObject().GetComponents<Platform::HingeJoint2D>()[0]->Anchor().x, -0.5f);
    // The end hinges sit at the outer tips of the rope, not at the centres of the segments.
    EXPECT_EQ(nodes[2]->GetSceneObject().GetComponents<Platform::HingeJoint2D>().back()->Anchor().x, 0.5f);
    EXPECT_EQ(m.GetRope()->nodeLineLengthFactor, 1.0f);
    EXPECT_EQ(m.GetRope()->lr->widthMultiplier, m.GetRope()->lineWidthMultiplier);
    // Building again replaces the set.
    ASSERT_EQ(m.CreateRope(), "");
    EXPECT_EQ(m.GetSceneObject().GetComponentsInChildren<RopeNode>(true).size(), 5u);  // 2 / 0.5 + 1 segments of 0.5
}

TEST_F(Builder, TemplatesInTurnSpacingAndShortPaths) {
    RopeMaker& m = Maker();
    auto* base = m.ropeNodePrefabs[0].Get();
    // Two templates of lengths 1 and 2: centres 0, 1.5, 3, 4.5 along the path.
    auto* longOne = Platform::Instantiate(*base);
    longOne->nodeLength = 2.0f;
    auto* shortOne = Platform::Instantiate(*base);
    shortOne->nodeLength = 1.0f;
    m.ropeNodePrefabs = {shortOne, longOne};
    m.end1 = {0, 0, 0};
    m.end2 = {5, 0, 0};
    ASSERT_EQ(m.CreateRope(), "");
    std::vector<float> xs = CentresX(m);
    // Two neighbours lie half of each length apart, so 1 and 2 give (1 + 2) / 2 = 1.5 whichever of
    // them comes first.
    std::vector<float> want = {0, 1.5f, 3, 4.5f};
    ASSERT_GE(xs.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(xs[i], want[i], 1e-5f);

    // Spacing -0.95 spaces segments at a tenth of their length.
    m.ropeNodePrefabs = {shortOne};
    m.spacing = -0.95f;
    m.end2 = {1, 0, 0};
    ASSERT_EQ(m.CreateRope(), "");
    xs = CentresX(m);
    ASSERT_GE(xs.size(), 3u);
    EXPECT_NEAR(xs[1] - xs[0], 0.1f, 1e-5f);
    // The rope is given the same factor, so a line drawn for a single segment matches the tighter
    // spacing.
    EXPECT_NEAR(m.GetRope()->nodeLineLengthFactor, 0.1f, 1e-6f);

    // A path of 0.4 holds one segment at end1, anchored by fixEnd1.
    m.spacing = 0.0f;
    m.end2 = {0.4f, 0, 0};
    m.fixEnd1 = Fix::Fixed;
    ASSERT_EQ(m.CreateRope(), "");
    std::vector<RopeNode*> one = m.GetSceneObject().GetComponentsInChildren<RopeNode>(true);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(one[0]->GetFixedType(), Fix::Fixed);
    // The other end's setting is not applied to the same segment: it would add a second joint.
    EXPECT_EQ(one[0]->GetSceneObject().GetComponents<Platform::Joint2D>().size(), 1u);

    // Equal points in a row are merged, not divided by.
    m.end2 = {2, 0, 0};
    m.midPoints = {{1, 0, 0}, {1, 0, 0}};
    ASSERT_EQ(m.CreateRope(), "");
    for (RopeNode* n : m.GetSceneObject().GetComponentsInChildren<RopeNode>(true))
        EXPECT_TRUE(std::isfinite(n->GetTransform().LocalPosition().x));
    // The path is still 2 long, so segments of length 1 have their centres at 0, 1 and 2.
    EXPECT_EQ(CentresX(m).size(), 3u);
    // The copied templates are live scene objects of their own and are not cleared with the rope.
    Platform::DestroyImmediate(&longOne->GetSceneObject());
    Platform::DestroyImmediate(&shortOne->GetSceneObject());
}

// Each refusal must come before the old segments are removed, so a failed build leaves the rope as
// it was.
TEST_F(Builder, RefusesToClearItselfOrToBuildFromAMissingTemplate) {
    RopeMaker& m = Maker();
    ASSERT_EQ(m.CreateRope(), "");
    const size_t built = m.GetSceneObject().GetComponentsInChildren<RopeNode>(true).size();
    // Appended after a valid template, so the message has to name index 1.
    m.ropeNodePrefabs.push_back(nullptr);
    const std::string missing = m.CreateRope();
    EXPECT_NE(missing.find("segment template 1 is missing"), std::string::npos) << missing;
    EXPECT_NE(missing.find("rope 'Rope'"), std::string::npos) << missing;
    EXPECT_EQ(m.GetSceneObject().GetComponentsInChildren<RopeNode>(true).size(), built) << "nothing cleared";

    // A segment that takes no room would lay segments for ever: refused before anything is cleared.
    m.ropeNodePrefabs.pop_back();
    // NaN fails every ordered comparison, so a check that merely rejects values of 0 or less would
    // let it through.
    for (float scale : {0.0f, -1.0f, std::nanf("")}) {
        m.scale = scale;
        EXPECT_NE(m.CreateRope().find("segment template 0 at scale"), std::string::npos) << scale;
        EXPECT_EQ(m.GetSceneObject().GetComponentsInChildren<RopeNode>(true).size(), built) << scale;
    }
    m.scale = 1.0f;

    // Clearing removes the objects that carry segments. If the maker's own object were one of
    // them, the build would destroy its own maker.
    auto* self = Platform::SceneObject::Create("Self");
    auto* own = self->AddComponent<RopeMaker>();
    self->AddComponent<RopeNode>();
    own->ropeNodePrefabs = {m.ropeNodePrefabs[0]};
    EXPECT_NE(own->CreateRope().find("own object carries a RopeNode"), std::string::npos);
    EXPECT_TRUE(Platform::IsAlive(self));
}

// Needs no engine or fixture: the collider stands alone and Problem judges its size. For a
// horizontal capsule x is the length and y the thickness. A closed rope joint gives a bridge of
// length 0, so that case has to be accepted.
TEST(Capsules, AZeroLengthCapsuleIsACircleButAZeroThicknessIsAProblem) {
    Platform::CapsuleCollider2D c;
    c.SetDirection(Platform::CapsuleDirection2D::Horizontal);
    c.SetSize({0.0f, 0.1f});
    EXPECT_EQ(c.Problem(), "");
    c.SetSize({0.1f, 0.0f});
    EXPECT_NE(c.Problem(), "");
}

}  // namespace
}  // namespace LevelTests
