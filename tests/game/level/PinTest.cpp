// Pins, the slider, the head bounce, taps and the tutorial hand.
#include <cmath>

#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/level/DynamicStickPath.h"
#include "game/level/Hander.h"
#include "game/level/MovementStick.h"
#include "game/level/NormalHeadStickHandle.h"
#include "game/level/NormalStick.h"
#include "game/level/SelectableHander.h"
#include "game/level/TouchableStick.h"
#include "game/level/TouchableStickElement.h"
#include "platform/core/Log.h"
#include "platform/core/TemplateReader.h"
#include "platform/core/Transform.h"
#include "platform/input/TouchPath.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/FingerSelect.h"
#include "tests/game/level/LevelFixture.h"
#include "platform/core/TypeBuilder.h"

namespace LevelTests {
namespace {

using Quellbrook::Core::MovementStick;
using Quellbrook::Core::NormalStick;

// The result of one move. travel is the signed change in local x, so a pin pulled outwards gives a
// negative value. frames counts fixed steps, which the expected numbers put at 60 a second: 42
// frames stand for 0.7 s.
struct PinRun {
    float travel;
    int frames;
};

// Moves the pin once and steps until its move has ended.
PinRun MoveOnce(Platform::FixedStepDriver& driver, NormalStick& pin) {
    // The reference stays on the pin's moving body, so the position read before the move and the
    // one read after the loop come from the same transform and their difference is the net travel.
    Platform::Transform& body = pin.Stick()->GetTransform();
    const float from = body.LocalPosition().x;
    pin.Move(1.0f);
    int frames = 0;
    // CanMove turns false while a move runs and true again when it ends. If Move is refused, the
    // loop is skipped and the result has 0 frames. The cap of 2000 keeps a pin that gets stuck
    // from hanging the run; it then shows up as a wrong frame count.
    while (!pin.CanMove() && frames < 2000) {
        driver.Step();
        ++frames;
    }
    return {body.LocalPosition().x - from, frames};
}

// Places a pin and sets its private settings by field name through the type's registered reader,
// as a template file would. Callers step the driver afterwards, so the pin starts with these
// values. When neither flag is given, the template's own settings stay untouched; when either is
// given, both fields are written.
NormalStick& PlacePin(LevelTest& t, const char* tmpl, bool oneWay, bool stoppable = false) {
    auto& o = t.Place(tmpl);
    auto* pin = o.GetComponent<NormalStick>();
    if (oneWay || stoppable) {
        // Authored settings are set before the pin starts.
        auto copy = Platform::TypeOf<NormalStick>().Field("canPullBack");
        // The field says the opposite of the parameter: oneWay true writes canPullBack false.
        nlohmann::json v = !oneWay;
        Platform::ReadContext ctx("test");
        copy->read(pin, v, ctx);
        nlohmann::json s = stoppable;
        Platform::TypeOf<NormalStick>().Field("canStopMove")->read(pin, s, ctx);
    }
    return *pin;
}

// Adds nothing to LevelTest; it gives these tests a suite name of their own. Placing objects, the
// driver, the engine and the list of heard sounds come from the base.
class Pins : public LevelTest {};

// Runs the three kinds in one test, so the sound count at the end covers all of their moves
// together.
TEST_F(Pins, TravelAndTimingOfEachKind) {
    // One-way, 3 wide: 6 x (3 - 1.321 + 0.215) = 11.364 at 2 units/s = 5.682 s.
    NormalStick& oneWay = PlacePin(*this, "Prefabs/Pin/Pin3", true);
    // The first step lets the pin start before it is moved.
    driver->Step();
    PinRun r = MoveOnce(*driver, oneWay);
    EXPECT_NEAR(r.travel, -11.364f, 1e-3f);
    // 5.682 s x 60 is 340.9 steps, and a move ends on the first whole step at or past its time,
    // hence 341.
    EXPECT_EQ(r.frames, 341);  // 5.682 s
    EXPECT_FALSE(oneWay.Stick()->GetSceneObject().IsActiveSelf()) << "a one-way pin disappears";
    EXPECT_TRUE(oneWay.IsComplete());

    // Two-way, 3 wide: 2.5 - 1.321 + 0.215 = 1.394 in 0.697 s, out and back.
    NormalStick& twoWay = PlacePin(*this, "Prefabs/Pin/Pin3", false);
    driver->Step();
    // The arrow shows the direction of the next move by the sign of its x scale. The size does not
    // change, so the checks below can compare exactly.
    const float arrow0 = twoWay.Arrow()->GetTransform().LocalScale().x;
    PinRun out = MoveOnce(*driver, twoWay);
    EXPECT_NEAR(out.travel, -1.394f, 1e-4f);
    // 0.697 x 60 is 41.8, rounded up to 42. Other tests here rely on this length when they
    // interrupt a move after 5, 10 or 20 frames.
    EXPECT_EQ(out.frames, 42);  // 0.697 s
    // A two-way pin has to go out and come back, so one finished move is not enough.
    EXPECT_FALSE(twoWay.IsComplete());
    EXPECT_EQ(twoWay.Arrow()->GetTransform().LocalScale().x, -arrow0);
    PinRun back = MoveOnce(*driver, twoWay);
    EXPECT_NEAR(back.travel, 1.394f, 1e-4f);
    EXPECT_TRUE(twoWay.IsComplete()) << "done after the second move";
    EXPECT_EQ(twoWay.Arrow()->GetTransform().LocalScale().x, arrow0);

    // Slider on a 3-high track: 3 - 0.9 = 2.1 in 1.05 s, whatever the coefficient.
    auto& so = Place("Prefabs/Pin/Slider3");
    auto* slider = so.GetComponent<MovementStick>();
    driver->Step();
    EXPECT_FLOAT_EQ(slider->EndPosition(), 2.1f);
    // The coefficient of 5 would shorten the time if it scaled the speed, so the 63 frames below
    // show that it does not.
    slider->Move(5.0f);
    int frames = 0;
    while (!slider->CanMove() && frames < 500) {
        driver->Step();
        ++frames;
    }
    EXPECT_EQ(frames, 63);  // 1.05 s
    EXPECT_NEAR(slider->StickTransform()->LocalPosition().y, 2.1f, 1e-5f);
    EXPECT_TRUE(slider->IsComplete());
    // One sound for each accepted move: one from the one-way pin, two from the two-way pin and one
    // from the slider.
    EXPECT_EQ(Heard("PullPin"), 4);
}

// Cuts an outward move short and sends the pin back. The move that was cut off must leave no trace
// in the move count, the completion or the arrow.
TEST_F(Pins, ABouncedPinIsNotDoneAndItsArrowPointsOut) {
    NormalStick& pin = PlacePin(*this, "Prefabs/Pin/Pin3", false);
    driver->Step();
    const float arrow0 = pin.Arrow()->GetTransform().LocalScale().x;
    const float start = pin.Stick()->GetTransform().LocalPosition().x;
    pin.Move(1.0f);
    // 10 of the 42 frames, so the pin is still on its way out when it is turned round.
    driver->Step(10);
    // What the head does when it meets another pin.
    pin.SetCanMove(true);
    // The call above reopened the pin while it was still in motion, so this second Move is
    // accepted and leads back to the start.
    pin.Move(1.0f);
    // The way back is shorter than a full move of 42 frames, so 200 leaves ample time for it to
    // end.
    driver->Step(200);
    EXPECT_TRUE(pin.CanMove());
    EXPECT_NEAR(pin.Stick()->GetTransform().LocalPosition().x, start, 1e-5f) << "back at its start";
    // Two calls to Move but a count of 1, because the interrupted move did not reach its end step.
    EXPECT_EQ(pin.MoveValue(), 1) << "only the move that completed ends";
    EXPECT_FALSE(pin.IsComplete());
    EXPECT_EQ(pin.Arrow()->GetTransform().LocalScale().x, arrow0) << "the next move goes out";
}

// Calls the head's trigger handler directly with a contact built by hand, so each case controls
// the other object, its tag and whether the pin is moving, without relying on real overlaps.
TEST_F(Pins, TheHeadSendsAMovingPinBackOnlyFromAnotherPin) {
    struct Case {
        const char* what;
        const char* tag;
        bool own, moving, bounces;
    };
    for (Case c : {Case{"another pin while moving", "Stick", false, true, true},
                   Case{"a wall while moving", "Wall", false, true, false},
                   Case{"the pin's own object", "Stick", true, true, false},
                   Case{"another pin at rest", "Stick", false, false, false}}) {
        SCOPED_TRACE(c.what);
        // Heard counts over the whole list, so the list is emptied to let each case start from
        // zero.
        heard.clear();
        NormalStick& pin = PlacePin(*this, "Prefabs/Pin/Pin3", false);
        driver->Step();
        auto* head = pin.Stick()->GetSceneObject().GetTransform().Find("head")->GetSceneObject().GetComponent<Quellbrook::Core::NormalHeadStickHandle>();
        auto* other = Platform::SceneObject::Create("other");
        other->SetTag(c.tag);
        if (c.moving) pin.Move(1.0f);
        // The pin at rest is stepped as well, which keeps the timing of all cases equal. A moving
        // pin is still far from the end of its 42 frames.
        driver->Step(5);
        const float before = pin.Stick()->GetTransform().LocalPosition().x;
        Platform::ContactSide2D self, them;
        them.object = c.own ? &pin.GetSceneObject() : other;
        them.tag = c.own ? pin.GetSceneObject().Tag() : c.tag;
        if (c.own) pin.GetSceneObject().SetTag("Stick");
        head->OnTriggerEnter2D(Platform::Collision2D(self, them));
        driver->Step(5);
        const float after = pin.Stick()->GetTransform().LocalPosition().x;
        // One sound for the pull itself and one more for a bounce: 2 for another pin while moving,
        // 1 for the wall and for the own object, 0 for the pin at rest.
        EXPECT_EQ(Heard("PullPin"), (c.moving ? 1 : 0) + (c.bounces ? 1 : 0));
        // Outwards is towards -x. A pin that carries on has a smaller x after five more steps, and
        // one that was turned round has a larger x.
        if (c.moving) EXPECT_EQ(after > before, c.bounces) << "a bounced pin heads back to its start";
        // The used pin is switched off so that it takes no part in the next case.
        pin.GetSceneObject().SetActive(false);
    }
}

// With canStopMove set, Move is accepted in the middle of a move, without the SetCanMove call that
// the bounce test needs. The replaced move must not run its end step as well, or the count would
// reach 2.
TEST_F(Pins, AReversedStoppablePinRunsOneEndStep) {
    NormalStick& pin = PlacePin(*this, "Prefabs/Pin/Pin3", false, true);
    driver->Step();
    const float start = pin.Stick()->GetTransform().LocalPosition().x;
    pin.Move(1.0f);
    driver->Step(20);
    // Shows that the pin is still busy, so the next Move really goes through the stoppable branch
    // and not the ordinary one.
    EXPECT_FALSE(pin.CanMove());
    pin.Move(1.0f);  // reversed mid-move
    driver->Step(200);
    EXPECT_NEAR(pin.Stick()->GetTransform().LocalPosition().x, start, 1e-5f);
    EXPECT_EQ(pin.MoveValue(), 1);
    EXPECT_TRUE(pin.CanMove());
}

// Follows a tap from the finger select to the pin: the collider that was hit leads to the pin's
// element, and the element asks the pin to move.
TEST_F(Pins, TapsReachThePinThroughItsElementUnlessBusy) {
    NormalStick& pin = PlacePin(*this, "Prefabs/Pin/Pin3", false);
    auto& tapObject = Place("Prefabs/Tap");
    auto* tap = tapObject.GetComponent<Quellbrook::Core::TouchableStick>();
    // A dynamic_cast of a null pointer is null too, so this check also stops the test when the
    // template has no tap component.
    ASSERT_NE(dynamic_cast<Platform::FingerSelect*>(tap), nullptr) << "the pin tap is the platform's finger select";
    driver->Step();
    // The collider that takes taps sits on a child of the moving body, so it travels with the pin
    // and the search for the element has to leave the collider's own object.
    Platform::Transform* tapChild = pin.Stick()->GetSceneObject().GetTransform().Find("tap");
    ASSERT_NE(tapChild, nullptr);
    auto* collider = tapChild->GetSceneObject().GetComponent<Platform::Collider2D>();
    const Platform::Finger finger;
    tap->TrySelect(finger, collider, {});
    EXPECT_FALSE(pin.CanMove());
    EXPECT_EQ(Heard("PullPin"), 1);
    tap->TrySelect(finger, collider, {});  // busy and not stoppable: refused, no sound
    EXPECT_EQ(Heard("PullPin"), 1);
    // A finger over nothing arrives as a null collider and must be ignored.
    tap->TrySelect(finger, nullptr, {});
    EXPECT_EQ(Heard("PullPin"), 1);
}

// Places a new pin and a new tap for each pair of settings. An empty required tag lets any object
// pass; otherwise it is compared with the tag of the collider's object, so "Untagged", the default
// tag, passes and "Stick" does not.
TEST_F(Pins, TheTapsSearchAndRequiredTagChooseTheElement) {
    struct Case {
        int search;
        const char* requiredTag;
        bool moves;
    };
    // The tap collider is a child of the pin's body and bears no tag of its own.
    for (Case c : {Case{0, "", true}, Case{1, "", true}, Case{2, "", true}, Case{3, "", false},
                   Case{1, "Untagged", true}, Case{1, "Stick", false}}) {
        SCOPED_TRACE(testing::Message() << c.search << " '" << c.requiredTag << "'");
        NormalStick& pin = PlacePin(*this, "Prefabs/Pin/Pin3", false);
        auto* tap = Place("Prefabs/Tap").GetComponent<Quellbrook::Core::TouchableStick>();
        Platform::ReadContext ctx("test");
        nlohmann::json search = c.search, tag = c.requiredTag;
        // Both settings are written before the first step, as a template would supply them, and
        // are found by their registered names.
        Platform::TypeOf<Quellbrook::Core::TouchableStick>().Field("Search")->read(tap, search, ctx);
        Platform::TypeOf<Quellbrook::Core::TouchableStick>().Field("RequiredTag")->read(tap, tag, ctx);
        driver->Step();
        auto* collider = pin.Stick()->GetSceneObject().GetTransform().Find("tap")->GetSceneObject().GetComponent<Platform::Collider2D>();
        tap->TrySelect(Platform::Finger{}, collider, {});
        // A pin that was reached is busy, so CanMove is the opposite of the expected result.
        EXPECT_EQ(!pin.CanMove(), c.moves);
        // Pin and tap are both switched off, so that a later case works with its own pair alone.
        pin.GetSceneObject().SetActive(false);
        tap->GetSceneObject().SetActive(false);
    }
}

TEST_F(Pins, ATapThroughTheInputMovesThePinUnderIt) {
    auto* cam = Platform::SceneObject::Create("Main Camera");
    // Camera::Main finds the camera by this tag, and the conversion to screen points below depends
    // on it.
    cam->SetTag("MainCamera");
    cam->AddComponent<Platform::Camera>();
    NormalStick& pin = PlacePin(*this, "Prefabs/Pin/Pin3", false);
    Place("Prefabs/Tap");
    driver->Step();
    // The script takes screen points, so the world position of the tap child is carried through
    // the camera first.
    Platform::Vector3 at = pin.Stick()->GetSceneObject().GetTransform().Find("tap")->Position();
    Platform::Vector3 screen = Platform::Camera::Main()->WorldToScreenPoint(at);
    engine->FindModule<Platform::InputModule>()->Script().TapAt({screen.x, screen.y});
    // Three steps are enough for the press and the release to arrive, and few enough that the
    // 42-frame move is still running when CanMove is read.
    driver->Step(3);
    EXPECT_FALSE(pin.CanMove());
    EXPECT_EQ(Heard("PullPin"), 1);
}

TEST_F(Pins, AStoredHintFlagStartsPinsDoneAndHidesTheHandAtOnce) {
    // The flag has to be stored before the pin and the hand start, because they look it up then.
    // The key must match the one the pin builds for the fixture's current level, which is checked
    // below.
    Quellbrook::Data::DataHander::SaveValueIntByKey("7LEVEL_COMPLETE", 1);
    NormalStick& pin = PlacePin(*this, "Prefabs/Pin/Pin3", false);
    auto& hand = Place("Prefabs/Hand");
    hand.GetComponent<Hander>()->SetTaget(&pin.GetSceneObject());
    driver->Step();
    EXPECT_EQ(pin.Key(), "7LEVEL_COMPLETE");
    EXPECT_TRUE(pin.IsComplete());
    EXPECT_FALSE(hand.IsActiveSelf());
}

// Covers the opposite direction to the test above: the flag is not there at first, and a hand
// writes it when its target reports that it is complete.
TEST_F(Pins, HandsStoreTheirFlagOnceTheirTargetIsDone) {
    NormalStick& pin = PlacePin(*this, "Prefabs/Pin/Pin3", true);
    auto& levelHand = Place("Prefabs/Hand");
    levelHand.GetComponent<Hander>()->SetTaget(&pin.GetSceneObject());
    driver->Step();
    EXPECT_TRUE(levelHand.IsActiveSelf());
    pin.Move(1.0f);
    // A one-way pin is complete after its single move of 341 frames. The remaining 59 give the
    // hand time to notice, hide and store the flag.
    driver->Step(400);
    EXPECT_FALSE(levelHand.IsActiveSelf());
    EXPECT_EQ(Quellbrook::Data::DataHander::LoadValueIntByKey("7LEVEL_COMPLETE"), 1);

    // The kingdom's hand stores its own key.
    NormalStick& other = PlacePin(*this, "Prefabs/Pin/Pin3", true);
    auto& kingdomHand = Place("Prefabs/Hand");
    nlohmann::json yes = true;
    Platform::ReadContext ctx("test");
    // Set before the hand's first step, like any authored setting.
    Platform::TypeOf<Hander>().Field("isKingdom")->read(kingdomHand.GetComponent<Hander>(), yes, ctx);
    kingdomHand.GetComponent<Hander>()->SetTaget(&other.GetSceneObject());
    driver->Step();
    other.Move(1.0f);
    driver->Step(400);
    EXPECT_FALSE(kingdomHand.IsActiveSelf());
    EXPECT_EQ(Quellbrook::Data::DataHander::LoadValueIntByKey(Quellbrook::Data::DataKey::KINGDOM_COMPLETE), 1);
}

// Uses a target that is not a pin. The hand waits for the target to report completion, and here
// that comes from a finger being lifted.
TEST_F(Pins, AHandOnASelectableGoesOnceAFingerLifts) {
    auto* target = Platform::SceneObject::Create("Selectable");
    target->AddComponent<SelectableHander>();
    auto& hand = Place("Prefabs/Hand");
    hand.GetComponent<Hander>()->SetTaget(target);
    driver->Step(2);
    EXPECT_TRUE(hand.IsActiveSelf());
    // The point is not worked out from the target's position: a lift anywhere on the screen
    // counts.
    engine->FindModule<Platform::InputModule>()->Script().TapAt({5, 5});
    driver->Step(3);
    EXPECT_TRUE(target->GetComponent<SelectableHander>()->IsComplete());
    EXPECT_FALSE(hand.IsActiveSelf());
}

// Builds the path from template text, which also checks that the registered type name and the
// field names can be read.
TEST_F(Pins, ADynamicPinsPathIsATouchPathInTheLevel) {
    nlohmann::json doc = nlohmann::json::parse(R"({"root": {"name": "Track", "position": [1, 2], "components": [
        {"type": "Quellbrook.Core.DynamicStickPath", "fields": {"points": [[0, 0], [0, 3]], "loop": false}}]}})");
    auto tmpl = Platform::TemplateReader::ReadTemplate(doc, "test.json", engine->GetAssets());
    Platform::SceneObject* o = Platform::Instantiate(*tmpl);
    // Asked for by the platform's base type, as platform code would do it; the cast below then
    // shows that the derived type was created.
    auto* path = o->GetComponent<Platform::TouchPath>();
    ASSERT_NE(dynamic_cast<Quellbrook::Core::DynamicStickPath*>(path), nullptr);
    EXPECT_EQ(path->PointCount(), 2);
    // The points are local to the object: the second has y = 3 and the object stands at y = 2, so
    // its world y is 5.
    EXPECT_EQ(path->GetWorldPoint(1).y, 5.0f);
}

TEST_F(Pins, AnOrderIndexOutsideTheLevelOrderIsOneErrorNotACrash) {
    // The fixture's level list has one entry, so 3 is past its end.
    Quellbrook::Data::Data::currentLevelIndex = 3;
    // The recorder has to exist before the driver steps, since the errors are logged when the pin
    // and the hand start.
    Platform::LogRecorder log;
    NormalStick& pin = PlacePin(*this, "Prefabs/Pin/Pin3", false);
    auto& hand = Place("Prefabs/Hand");
    hand.GetComponent<Hander>()->SetTaget(&pin.GetSceneObject());
    driver->Step();
    // With no level there is no key, so no stored flag can mark the pin as done and the hand stays
    // visible.
    EXPECT_EQ(pin.Key(), "");
    EXPECT_FALSE(pin.IsComplete());
    EXPECT_TRUE(hand.IsActiveSelf());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 2u) << "one for the pin, one for the hand";
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Data.currentLevelIndex 3 lies outside Data.levelList (1 entries)"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Hand"));
}

}  // namespace
}  // namespace LevelTests

namespace LevelTests {
namespace {

// The swipe casts one ray a frame from the last pointer point to this one and moves the
// first pin it meets.
class Swipes : public LevelTest {
public:
    // The camera and the swipe are set up here, so each test adds its pins alone. The camera must
    // exist before Screen is used.
    Swipes() {
        auto* cam = Platform::SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Platform::Camera>();
        Place("Prefabs/Swipe");
    }
    // Turns a world point on the z = 0 plane, where the pins are placed, into the screen point
    // that the input script expects.
    static Platform::Vector2 Screen(Platform::Vector2 world) {
        Platform::Vector3 s = Platform::Camera::Main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
};

TEST_F(Swipes, OneRayAFrameMovesOnlyTheFirstPinItCrosses) {
    auto& a = Place("Prefabs/Pin/Pin3", {0.0f, 1.0f, 0.0f});
    auto& b = Place("Prefabs/Pin/Pin3", {0.0f, -1.0f, 0.0f});
    auto* top = a.GetComponent<NormalStick>();
    auto* bottom = b.GetComponent<NormalStick>();
    driver->Step();
    auto& script = engine->FindModule<Platform::InputModule>()->Script();
    // Down above both pins, then one move straight through both in a single frame.
    script.Press(Screen({0.5f, 2.0f})).DragAlong({Screen({0.5f, -2.0f})}).Release();
    driver->Step(4);
    EXPECT_FALSE(top->CanMove()) << "the first pin along the ray moves";
    EXPECT_TRUE(bottom->CanMove()) << "the second is not reached";
    EXPECT_EQ(Heard("PullPin"), 1);

    // Held still on a pin: a ray of length zero hits nothing.
    driver->Step(100);
    script.Press(Screen({0.5f, -1.0f})).Idle(5).Release();
    driver->Step(8);
    EXPECT_TRUE(bottom->CanMove());

    // A ray that starts inside a pin hits it.
    script.Press(Screen({0.5f, -1.0f})).DragAlong({Screen({0.5f, -1.6f})}).Release();
    // The pointer starts at the pin's centre line and leaves downwards, so the hit comes from
    // inside the collider and not from crossing its edge from outside.
    driver->Step(4);
    EXPECT_FALSE(bottom->CanMove());
}

TEST_F(Swipes, CrossingAPinThatCannotStopReplaysItsSoundEachFrameAndKeepsItsMotion) {
    auto& o = Place("Prefabs/Pin/Pin3", {0.0f, 1.0f, 0.0f});
    auto* pin = o.GetComponent<NormalStick>();
    driver->Step();
    Platform::Transform& body = pin->Stick()->GetTransform();
    const float from = body.LocalPosition().x;
    pin->Move(1.0f);
    int frames = 0;
    // These two steps are added to the count by hand, because the total is compared with the full
    // length of a move.
    driver->Step(2);
    frames += 2;
    // Four frames in a row, each segment across the moving pin.
    auto& script = engine->FindModule<Platform::InputModule>()->Script();
    // Each drag point takes one frame and alternates between y = 2 and y = 0, so all four segments
    // cross the pin at y = 1.
    script.Press(Screen({-0.5f, 2.0f}))
        .DragAlong({Screen({-0.5f, 0.0f}), Screen({-0.5f, 2.0f}), Screen({-0.5f, 0.0f}), Screen({-0.5f, 2.0f})})
        .Release();
    while (!pin->CanMove() && frames < 500) {
        driver->Step();
        ++frames;
    }
    EXPECT_EQ(Heard("PullPin"), 1 + 4) << "once for the move, once for each frame the swipe crossed";
    // The same 42 frames as an undisturbed two-way pin: the refused moves neither restart nor
    // lengthen the one that is running.
    EXPECT_EQ(frames, 42) << "the move keeps its time";
    EXPECT_NEAR(body.LocalPosition().x - from, -1.394f, 1e-4f);
    EXPECT_EQ(pin->MoveValue(), 1);
}

TEST_F(Swipes, AOneWayPinThatHasGoneCanNoLongerBeTapped) {
    auto& o = Place("Prefabs/Pin/Pin3", {0.0f, 1.0f, 0.0f});
    auto* pin = o.GetComponent<NormalStick>();
    Platform::ReadContext ctx("test");
    nlohmann::json no = false;
    Platform::TypeOf<NormalStick>().Field("canPullBack")->read(pin, no, ctx);
    Place("Prefabs/Tap");
    driver->Step();
    // Taken before the pin leaves, because the tap child moves with the body.
    const Platform::Vector3 at = pin->Stick()->GetSceneObject().GetTransform().Find("tap")->Position();
    auto& script = engine->FindModule<Platform::InputModule>()->Script();
    script.TapAt(Screen({at.x, at.y}));
    driver->Step(3);
    EXPECT_FALSE(pin->CanMove());
    // More than the 341 frames a one-way pin of this size needs to go.
    driver->Step(400);
    ASSERT_TRUE(pin->IsComplete());
    EXPECT_FALSE(pin->Stick()->GetSceneObject().IsActiveSelf());
    // The same point again, and where the pin went.
    script.TapAt(Screen({at.x, at.y}));
    driver->Step(3);
    // The body is inactive but not destroyed, so its transform still tells where it ended.
    const Platform::Vector3 gone = pin->Stick()->GetTransform().Position();
    script.TapAt(Screen({gone.x, gone.y}));
    driver->Step(3);
    EXPECT_EQ(Heard("PullPin"), 1) << "nothing reaches a pin whose body is gone";
    EXPECT_EQ(pin->MoveValue(), 1);
}

}  // namespace
}  // namespace LevelTests
