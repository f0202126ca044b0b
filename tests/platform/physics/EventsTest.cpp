/*
 * Checks which contact events handlers hear, in what order, and what becomes of them when the
 * scene changes between steps or from inside a handler. The usual path is to build a small scene,
 * attach Recorder components, step the engine and compare the shared log with expected lines.
 * TakeLog empties that log, so a second call in a test sees only what came after the first. A
 * lasting contact repeats its stay line on every step, which is why longer runs are compared
 * through Folded. StaysOnly and BeginsOnly count events instead, where the exact number matters.
 */
#include "PhysicsFixture.h"
#include "platform/core/Instantiate.h"

namespace PhysicsTests {
PLATFORM_REGISTER_TYPE(Recorder, "Tests.Recorder")
namespace {

using Lines = std::vector<std::string>;

// One row of the table in EventsComeInOrder. The setup runs in a new engine, and the function it
// returns runs before each step, so a change made at frame f is first seen by the step of that
// same frame.
struct EventCase {
    // Shown when the case fails, and also searched for a phrase to pick how its log is compared,
    // so the wording matters.
    std::string name;
    // Builds the scene and returns what to do before each frame (by frame number).
    std::function<std::function<void(int)>()> setup;
    int frames;
    // Compared with the folded log in all cases but one, so a single stay line here stands for a
    // run of them of any length.
    Lines expected;
};

TEST_F(PhysicsTest, EventsComeInOrder) {
    // The ball's lowest point starts at 0.6 - 0.25 = 0.35 above the floor's top at y = 0, so it
    // first falls and the begin comes some frames in. The tag goes on the floor because that is
    // what the log shows once the floor is gone.
    auto dropBall = [](const std::string& tag) {
        SceneObject* floor = Floor();
        floor->SetTag(tag);
        SceneObject* ball = Make("Ball", {0, 0.6f});
        Body(ball);
        Circle(ball, 0.25f);
        return std::pair{floor, ball};
    };
    // A is a trigger circle reaching to x = 0.5, and B is a box with its left edge at 3 - 0.25 =
    // 2.75, so they start apart. Setting B's x to 0.2 puts the box between -0.05 and 0.45, well
    // inside the circle, and setting it back to 3 parts them. Only A gets a recorder here; a case
    // that wants B's side adds its own.
    auto kinematicPair = [](bool triggerHasBody) {
        SceneObject* a = Make("A", {0, 0});
        if (triggerHasBody) Body(a, BodyType2D::Kinematic);
        Circle(a, 0.5f, true);
        SceneObject* b = Make("B", {3, 0});
        b->SetTag("Stick");
        Body(b, BodyType2D::Kinematic);
        Box(b, {0.5f, 0.5f});
        Record(a);
        return std::pair{a, b};
    };
    std::vector<EventCase> cases = {
        {"ball lands and rests; the floor is deactivated",
         [&] {
             auto [floor, ball] = dropBall("Wall");
             Record(ball);
             // The returned function outlives this setup call, so it holds the object through a
             // Ref of its own rather than by reference to a local.
             return std::function<void(int)>([floor = Ref<SceneObject>(floor)](int f) {
                 // Forty steps (frames 0 to 39) have run by now, enough to land and rest. Frames
                 // 40 to 44 leave five more for the end to arrive.
                 if (f == 40) floor->SetActive(false);
             });
         },
         45, {"begin Ball<Floor", "stay Ball<Floor", "end Ball<Floor"}},
        {"the floor is destroyed under a resting ball",
         [&] {
             auto [floor, ball] = dropBall("Wall");
             Record(ball);
             return std::function<void(int)>([floor = Ref<SceneObject>(floor)](int f) {
                 // Unlike a deactivated floor, a destroyed one can't be named when the end is
                 // handed out, so the expected line carries its tag instead.
                 if (f == 40) Destroy(floor);
             });
         },
         45, {"begin Ball<Floor", "stay Ball<Floor", "end Ball<(gone:Wall)"}},
        {"the floor's tag changes under the resting ball before it is destroyed",
         [&] {
             auto [floor, ball] = dropBall("Wall");
             Record(ball);
             return std::function<void(int)>([floor = Ref<SceneObject>(floor)](int f) {
                 // The end must carry the tag the floor had last. The begin was heard while the
                 // tag was still Wall, so a tag remembered from the first touch would log
                 // gone:Wall.
                 if (f == 30) floor->SetTag("Stick");
                 if (f == 40) Destroy(floor);
             });
         },
         45, {"begin Ball<Floor", "stay Ball<Floor", "end Ball<(gone:Stick)"}},
        {"the ball is destroyed; the floor hears the end",
         [&] {
             auto [floor, ball] = dropBall("Wall");
             ball->SetTag("Water");
             // The recorder sits on the side that survives, so the roles in the log are swapped
             // and the ball's tag is the one expected after the end.
             Record(floor);
             return std::function<void(int)>([ball = Ref<SceneObject>(ball)](int f) {
                 if (f == 40) Destroy(ball);
             });
         },
         45, {"begin Floor<Ball", "stay Floor<Ball", "end Floor<(gone:Water)"}},
        {"a handler destroys the other object at the first touch",
         [&] {
             auto [floor, ball] = dropBall("Wall");
             Record(ball)->react = [](const std::string& kind, const Collision2D& c) {
                 // The floor goes during the very first event, so no stay is expected, yet the
                 // begin must still be matched by an end.
                 if (kind == "begin") Destroy(c.OtherObject());
             };
             return std::function<void(int)>([](int) {});
         },
         45, {"begin Ball<Floor", "end Ball<(gone:Wall)"}},
        {"kinematic trigger meets a kinematic body moved by its transform",
         [&] {
             auto [a, b] = kinematicPair(true);
             return std::function<void(int)>([b = Ref<SceneObject>(b)](int f) {
                 if (f == 5) b->GetTransform().SetPosition({0.2f, 0});
                 if (f == 10) b->GetTransform().SetPosition({3, 0});
             });
         },
         15, {"enter A<B", "tstay A<B", "exit A<B"}},
        {"static trigger without a body meets a kinematic body",
         [&] {
             auto [a, b] = kinematicPair(false);
             return std::function<void(int)>([b = Ref<SceneObject>(b)](int f) {
                 if (f == 5) b->GetTransform().SetPosition({0.2f, 0});
                 if (f == 10) b->GetTransform().SetPosition({3, 0});
             });
         },
         15, {"enter A<B", "tstay A<B", "exit A<B"}},
        {"exit when the other object is deactivated inside the trigger",
         [&] {
             auto [a, b] = kinematicPair(true);
             return std::function<void(int)>([b = Ref<SceneObject>(b)](int f) {
                 if (f == 5) b->GetTransform().SetPosition({0.2f, 0});
                 // B is only switched off, so the exit can still give its name; the next case
                 // destroys it and gets the tag.
                 if (f == 10) b->SetActive(false);
             });
         },
         15, {"enter A<B", "tstay A<B", "exit A<B"}},
        {"exit when the other object is destroyed inside the trigger",
         [&] {
             auto [a, b] = kinematicPair(true);
             return std::function<void(int)>([b = Ref<SceneObject>(b)](int f) {
                 if (f == 5) b->GetTransform().SetPosition({0.2f, 0});
                 if (f == 10) Destroy(b);
             });
         },
         15, {"enter A<B", "tstay A<B", "exit A<(gone:Stick)"}},
        {"exit when the trigger's own collider is disabled",
         [&] {
             auto [a, b] = kinematicPair(true);
             // With a recorder on both sides, each step of the overlap adds two lines, A's before
             // B's.
             Record(b);
             return std::function<void(int)>([a = Ref<SceneObject>(a), b = Ref<SceneObject>(b)](int f) {
                 if (f == 5) b->GetTransform().SetPosition({0.2f, 0});
                 if (f == 10) a->GetComponent<CircleCollider2D>()->SetEnabled(false);
             });
         },
         15, {"enter A<B", "enter B<A", "tstay A<B", "tstay B<A", "tstay A<B", "tstay B<A", "exit B<A"}},
        {"a handler deactivates its own object on entering",
         [&] {
             auto [a, b] = kinematicPair(true);
             a->GetComponent<Recorder>()->react = [](const std::string& kind, const Collision2D& c) {
                 // Collider() is the handler's own side of the pair, where OtherObject() is the
                 // opposite one. Once A is inactive it hears neither a stay nor the exit, so the
                 // enter stands alone.
                 if (kind == "enter") c.Collider()->GetSceneObject().SetActive(false);
             };
             return std::function<void(int)>([b = Ref<SceneObject>(b)](int f) {
                 if (f == 5) b->GetTransform().SetPosition({0.2f, 0});
             });
         },
         15, {"enter A<B"}},
        {"a collider on a child reports to its body's object",
         [&] {
             Floor();
             SceneObject* ball = Make("Ball", {0, 0.6f});
             Body(ball);
             // The circle sits on the child while the body and the recorder sit on the parent. The
             // lines say Ball because a recorder logs the name of its own object, not that of the
             // collider that touched.
             SceneObject* shape = Make("Shape", {0, 0.6f}, ball);
             Circle(shape, 0.25f);
             Record(ball);
             return std::function<void(int)>([](int) {});
         },
         40, {"begin Ball<Floor", "stay Ball<Floor"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old engine is ended before the next is built. Assigning straight away would
        // construct the new one while the old one was still alive.
        engine_.reset();
        engine_ = std::make_unique<Engine>(EngineOptions{.assetsRoot = root_});
        driver_ = std::make_unique<FixedStepDriver>(*engine_);
        // The log is static and survives the engine, so it is emptied once the old engine is gone
        // and before the new scene exists.
        Recorder::Log().clear();
        auto before = c.setup();
        for (int f = 0; f < c.frames; ++f) {
            before(f);
            Step();
        }
        auto log = TakeLog();
        // Folding can't shorten this log, because A's and B's stay lines alternate and no two
        // neighbours are equal. The case is found by words in its name; renaming it alone would
        // send it to the folded comparison, which would fail.
        if (c.name.find("own collider is disabled") != std::string::npos) {
            // Both sides every step: keep the first two rounds and the tail.
            ASSERT_GE(log.size(), 7u);
            // Six lines are the two enters and two rounds of stays, and the last line is B's exit.
            // The stays in between are not compared.
            Lines cut(log.begin(), log.begin() + 6);
            cut.push_back(log.back());
            EXPECT_EQ(cut, c.expected);
        } else {
            EXPECT_EQ(Folded(log), c.expected);
        }
    }
}

TEST_F(PhysicsTest, ACollidersBodyRemovedUnderATouchingBodyLeavesItsContactsDescribedAfresh) {
    // The plate loses its body and stands alone as a static collider; the cube resting on it
    // keeps touching, and the plate hears of it without its old body, which is gone.
    Floor();
    // The plate fills y = 0 to 0.5 and the cube 0.5 to 1, so both start at rest in a stack and
    // nothing has to fall first.
    SceneObject* plate = Make("Plate", {0, 0.25f});
    auto* plateBody = Body(plate);
    Box(plate, {2, 0.5f});
    SceneObject* cube = Make("Cube", {0, 0.75f});
    Body(cube);
    Box(cube, {0.5f, 0.5f});
    Record(plate);
    Step(30);
    Destroy(plateBody);
    Step(30);
    auto log = Folded(TakeLog());
    ASSERT_FALSE(log.empty());
    // Only the last line is compared, since the plate also touches the floor while it has a body.
    // The height check below shows that the cube is still carried by it.
    EXPECT_EQ(log.back(), "stay Plate<Cube");
    EXPECT_NEAR(cube->GetTransform().Position().y, 0.75f, 0.05f);
}

TEST_F(PhysicsTest, BothSidesHearABeginInCreationOrder) {
    SceneObject* floor = Floor();
    SceneObject* ball = Make("Ball", {0, 0.3f});
    Body(ball);
    Circle(ball, 0.25f);
    // The recorders are added in the opposite order to the objects, so the expected order can only
    // come from the floor having been made first.
    Record(ball);
    Record(floor);
    driver_->StepUntil([&] { return !Recorder::Log().empty(); }, 60);
    auto log = TakeLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "begin Floor<Ball");
    EXPECT_EQ(log[1], "begin Ball<Floor");
}

TEST_F(PhysicsTest, TwoTriggersMeetOnce) {
    SceneObject* a = Make("A", {0, 0});
    Circle(a, 0.5f, true);
    Record(a);
    SceneObject* b = Make("B", {3, 0});
    Body(b, BodyType2D::Kinematic);
    Circle(b, 0.5f, true);
    Record(b);
    Step(2);
    // The centres are now 0.5 apart and the radii add up to 1, so the circles overlap. Each side
    // must hear one enter, even though both colliders are triggers.
    b->GetTransform().SetPosition({0.5f, 0});
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"enter A<B", "enter B<A"}));
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"tstay A<B", "tstay B<A"}));
}

TEST_F(PhysicsTest, ResizingATouchingColliderDoesNotEndTheContact) {
    Floor();
    SceneObject* ball = Make("Ball", {0, 0.26f});
    Body(ball);
    auto* circle = Circle(ball, 0.25f);
    Record(ball);
    Step(30);
    // Drops the begin and the stays so far. An end followed by a new begin after the resize would
    // then stand out in the folded log.
    TakeLog();
    circle->SetRadius(0.26f);  // rebuilt shapes, same touching pair
    Step(3);
    EXPECT_EQ(Folded(TakeLog()), Lines{"stay Ball<Floor"});
}

TEST_F(PhysicsTest, ManyShapesOfOneColliderMakeOnePair) {
    // A capsule is three shapes; lying on the floor it touches with several at once.
    Floor();
    SceneObject* pill = Make("Pill", {0, 0.3f});
    Body(pill);
    auto* cap = pill->AddComponent<CapsuleCollider2D>();
    cap->SetDirection(CapsuleDirection2D::Horizontal);
    cap->SetSize({2.0f, 0.5f});
    Record(pill);
    Step(40);
    EXPECT_EQ(Folded(TakeLog()), (Lines{"begin Pill<Floor", "stay Pill<Floor"}));
}

TEST_F(PhysicsTest, HandlersMayRebuildTheSceneWhileEventsAreHandedOut) {
    // Every kind of change from inside handlers, on every event of a small pile.
    SceneObject* floor = Floor();
    SceneObject* holder = Make("Holder", {10, 10});
    std::vector<SceneObject*> balls;
    for (int i = 0; i < 6; ++i) {
        // Neighbours start about 0.67 apart, more than the 0.5 at which they touch, but only 0.3
        // apart sideways, so they come down partly on top of each other.
        SceneObject* b = Make("Ball" + std::to_string(i), {0.3f * static_cast<float>(i), 0.3f + 0.6f * static_cast<float>(i)});
        Body(b);
        Circle(b, 0.25f);
        balls.push_back(b);
    }
    int round = 0;
    auto chaos = [&, holderRef = Ref<SceneObject>(holder)](const std::string& kind, const Collision2D& c) {
        SceneObject* other = c.OtherObject();
        // The other object may already have been destroyed by an earlier handler. The floor is
        // spared so that the pile keeps its ground.
        if (other == nullptr || other->Name() == "Floor") return;
        switch (round++ % 5) {
            case 0:
                Instantiate(*other);
                break;
            case 1:
                other->GetTransform().SetParent(&holderRef->GetTransform());
                break;
            case 2:
                other->SetActive(false);
                break;
            case 3:
                Destroy(other);
                break;
            default:
                if (!other->GetComponent<Rigidbody2D>()) other->AddComponent<Rigidbody2D>();
                Circle(other, 0.1f);
                break;
        }
    };
    for (SceneObject* b : balls) Record(b)->react = chaos;
    Record(floor)->react = chaos;
    Step(120);
    // More than five rounds means each of the five kinds of change was made at least once.
    EXPECT_GT(round, 5);
}

// The world keeps each collider's handlers and looks them up again only when its object's
// components change: a handler added to a resting ball hears the next step, one removed
// (or disabled) hears nothing more, and the same holds for handlers on the body's object.
TEST_F(PhysicsTest, HandlersThatJoinOrLeaveATouchingObjectAreHeardFromTheNextStep) {
    Floor();
    SceneObject* ball = Make("Ball", {0, 0.25f});
    Body(ball);
    SceneObject* shell = Make("Shell", {0, 0.25f}, ball);
    Circle(shell, 0.25f);
    Step(30);
    EXPECT_TRUE(TakeLog().empty());
    Recorder* onCollider = Record(shell);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"stay Shell<Floor"}));
    Recorder* onBody = Record(ball);
    Step();
    // The handler on the collider's own object is heard before the one on the body's object,
    // though both describe the same contact.
    EXPECT_EQ(TakeLog(), (Lines{"stay Shell<Floor", "stay Ball<Floor"}));
    onCollider->SetEnabled(false);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"stay Ball<Floor"}));
    Destroy(onBody);
    Step(2);
    EXPECT_TRUE(TakeLog().empty());
}

// Handlers that take some of the events: what they leave to the default stops being offered to
// them, what they take keeps coming, and a handler that joins the object later hears it all.
class StaysOnly : public Component, public ICollisionHandler2D {
public:
    int stays = 0;
    void OnCollisionStay2D(const Collision2D&) override { ++stays; }
};
class BeginsOnly : public Component, public ICollisionHandler2D {
public:
    int begins = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++begins; }
};

TEST_F(PhysicsTest, HandlersTakingSomeEventsHearEveryOneOfThose) {
    Floor();
    SceneObject* ball = Make("Ball", {0, 0.3f});
    Body(ball);
    Circle(ball, 0.25f);
    auto* stays = ball->AddComponent<StaysOnly>();
    auto* begins = ball->AddComponent<BeginsOnly>();
    // Stops on the step that brings the begin. That step gives no stay, so the five steps after it
    // must give exactly five.
    driver_->StepUntil([&] { return begins->begins == 1; }, 60);
    Step(5);
    EXPECT_EQ(stays->stays, 5);
    ball->GetTransform().SetPosition({0, 1.5f});
    Step();
    // Taken after the step that parts the ball from the floor, so the count must stand still until
    // the second landing.
    const int before = stays->stays;
    driver_->StepUntil([&] { return begins->begins == 2; }, 120);
    EXPECT_EQ(begins->begins, 2);
    EXPECT_EQ(stays->stays, before);
    Step(3);
    EXPECT_EQ(stays->stays, before + 3);
    Record(ball);
    Step();
    EXPECT_EQ(TakeLog(), (Lines{"stay Ball<Floor"}));
    EXPECT_EQ(stays->stays, before + 4);
    EXPECT_EQ(begins->begins, 2);
}

}  // namespace
}  // namespace PhysicsTests
