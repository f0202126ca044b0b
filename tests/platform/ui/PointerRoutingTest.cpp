// Where the pointer goes: the top-most target by canvas sorting, then hierarchy; blocking
// groups; disabled and non-interactable buttons; clicks cancelled by leaving.
#include <functional>
#include <vector>

#include <cmath>

#include "platform/physics/Colliders2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColliderPointer.h"
#include "platform/ui/TapSelection.h"
#include "platform/ui/WorldPointRaycaster.h"
#include "platform/ui/Label.h"
#include "tests/platform/ui/UiFixture.h"

namespace Platform::Testing {
namespace {

// Tests here build a small scene, play a scripted gesture through the fixture and check who heard
// it. The table cases count clicks on two buttons; the later tests compare the full callback log
// of a Recorder or Spot, which also fixes the order of events. Fixtures further down add a camera
// and world targets, so the UI and colliders compete for one pointer. Logs are cleared between
// gestures where the next check should see only its own events.
class PointerRoutingTest : public UiFixture {};

struct RoutingCase {
    const char* name;
    // Builds two buttons over the same spot (or as the case says) and plays a gesture.
    std::function<void(UiFixture&, int& a, int& b)> run;
    // Exact counts, so a button clicked twice fails just as one missed does.
    int clicksA, clicksB;
};
// GoogleTest calls this to print the parameter; without it a failure would show the struct's raw
// bytes.
void PrintTo(const RoutingCase& c, std::ostream* os) { *os << c.name; }

class RoutingTable : public UiFixture, public ::testing::WithParamInterface<RoutingCase> {};

// The screen point where a control at canvas position (0, 0) and the camera's world origin both
// lie.
const Vector2 kCentre{270, 480};

// In most cases A and B lie on the same spot, so the two counts tell which one caught the pointer.
// 0 and 0 means the gesture was swallowed or cancelled, not passed on to the button below.
const RoutingCase kCases[] = {
    {"LaterSiblingIsOnTop",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         t.MakeButton("A", c, {0, 0}, &a);
         t.MakeButton("B", c, {0, 0}, &b);
         t.Tap(kCentre);
     },
     0, 1},
    {"HigherCanvasOrderWinsOverHierarchy",
     [](UiFixture& t, int& a, int& b) {
         // Top is made first, so hierarchy alone would favour Bottom; order 10 against 0 turns
         // that round.
         SceneObject* top = t.MakeCanvas("Top", 10);
         SceneObject* bottom = t.MakeCanvas("Bottom", 0);
         t.MakeButton("A", top, {0, 0}, &a);
         t.MakeButton("B", bottom, {0, 0}, &b);
         t.Tap(kCentre);
     },
     1, 0},
    {"PopupLayerBeatsHigherOrderInDefault",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* popup = t.MakeCanvas("Popup", 0);
         // The sorting layer is compared before the order, so order 0 in this layer still beats
         // 500 in the default one.
         popup->GetComponent<Canvas>()->sortingLayerName = "Popup";
         SceneObject* hud = t.MakeCanvas("Hud", 500);
         t.MakeButton("A", popup, {0, 0}, &a);
         t.MakeButton("B", hud, {0, 0}, &b);
         t.Tap(kCentre);
     },
     1, 0},
    {"NestedCanvasOverridingSortingGoesAbove",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* root = t.MakeCanvas("Root", 0);
         SceneObject* nested = t.MakeCanvas("Nested", 5, &root->GetTransform());
         nested->GetComponent<Canvas>()->overrideSorting = true;
         t.MakeButton("A", nested, {0, 0}, &a);
         t.MakeButton("B", root, {0, 0}, &b);  // later in the hierarchy, but in the lower canvas
         t.Tap(kCentre);
     },
     1, 0},
    {"NestedCanvasWithoutOverrideDrawsInHierarchyOrder",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* root = t.MakeCanvas("Root", 0);
         // The 5 has no effect without overrideSorting: the nested canvas sorts with its root, and
         // B, the later sibling, lies on top.
         SceneObject* nested = t.MakeCanvas("Nested", 5, &root->GetTransform());
         t.MakeButton("A", nested, {0, 0}, &a);
         t.MakeButton("B", root, {0, 0}, &b);
         t.Tap(kCentre);
     },
     0, 1},
    {"GroupNotBlockingLetsThePointerThrough",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         t.MakeButton("A", c, {0, 0}, &a);
         Button* top = t.MakeButton("B", c, {0, 0}, &b);
         top->GetSceneObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
         t.Tap(kCentre);
     },
     1, 0},
    {"NonInteractableGroupStillBlocksButFiresNothing",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         t.MakeButton("A", c, {0, 0}, &a);
         RectTransform* panel = t.MakeRect("Panel", c, {0, 0}, {400, 400});
         // The group is on the parent and reaches the button inside it. B still catches the
         // pointer, so A below gets nothing either.
         panel->GetSceneObject().AddComponent<CanvasGroup>()->interactable = false;
         t.MakeButton("B", &panel->GetSceneObject(), {0, 0}, &b);
         t.Tap(kCentre);
     },
     0, 0},
    {"NonInteractableButtonFiresNoClick",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         t.MakeButton("A", c, {0, 0}, &a);
         // Being non-interactable stops the click but does not open the way to A.
         t.MakeButton("B", c, {0, 0}, &b)->SetInteractable(false);
         t.Tap(kCentre);
     },
     0, 0},
    {"DisabledButtonFiresNoClickAndItsImageStillCovers",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         t.MakeButton("A", c, {0, 0}, &a);
         // Only the Button component is disabled. The object stays active and its image goes on
         // catching the pointer, unlike the inactive object in the next case.
         t.MakeButton("B", c, {0, 0}, &b)->SetEnabled(false);
         t.Tap(kCentre);
     },
     0, 0},
    {"InactiveObjectCatchesNothing",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         t.MakeButton("A", c, {0, 0}, &a);
         t.MakeButton("B", c, {0, 0}, &b)->GetSceneObject().SetActive(false);
         t.Tap(kCentre);
     },
     1, 0},
    {"LabelIsNoTargetByDefault",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         t.MakeButton("A", c, {0, 0}, &a);
         // The label is later in the hierarchy and lies over A, so A gets the click only if the
         // label is passed over.
         t.MakeRect("Caption", c, {0, 0}, {400, 400})->GetSceneObject().AddComponent<Label>()->text = "over";
         t.Tap(kCentre);
     },
     1, 0},
    {"ClickOnTheChildGoesToTheButtonAbove",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         Button* btn = t.MakeButton("A", c, {0, 0}, &a);
         // The icon is hit first but handles no click, so the click climbs to the nearest parent
         // that does.
         t.MakeRect("Icon", &btn->GetSceneObject(), {0, 0}, {50, 50})->GetSceneObject().AddComponent<Image>();
         t.Tap(kCentre);
     },
     1, 0},
    {"ReleaseOutsideCancelsTheClick",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         t.MakeButton("A", c, {0, 0}, &a);
         // 220 pixels up from the centre is outside the button, so the release there ends the
         // press without a click.
         t.Script().Press(kCentre).MoveTo({270, 700}).Release();
         t.Play();
     },
     0, 0},
    {"LeavingAndComingBackWhilePressedCancelsTheClick",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         t.MakeButton("A", c, {0, 0}, &a);
         // Leaving ends the click for good: coming back before the release does not restore it.
         t.Script().Press(kCentre).MoveTo({270, 700}).MoveTo(kCentre).Release();
         t.Play();
     },
     0, 0},
    {"MovingInsideKeepsTheClick",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         t.MakeButton("A", c, {0, 0}, &a);
         // 20 pixels right and 10 up is still on the button, so movement alone doesn't cancel.
         t.Script().Press(kCentre).MoveTo({290, 490}).Release();
         t.Play();
     },
     1, 0},
    {"PressOnOneReleaseOnAnotherClicksNeither",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         t.MakeButton("A", c, {0, 0}, &a);
         t.MakeButton("B", c, {0, 400}, &b);
         // The release is over B, but B was never pressed, and A was left before the release.
         t.Script().Press(kCentre).MoveTo(UiFixture::Screen({0, 400})).Release();
         t.Play();
     },
     0, 0},
    {"PressAndReleaseInOneFrameClicks",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         t.MakeButton("A", c, {0, 0}, &a);
         // Both events arrive in one frame, so each must be handled in turn; reading only the
         // state at the frame's end would miss the tap.
         t.Script().Press(kCentre).AlsoInSameFrame(InputEvent::Pointer(InputEventKind::PointerUp, kCentre));
         t.Play();
     },
     1, 0},
    {"TouchClicksLikeTheMouse",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         t.MakeButton("A", c, {0, 0}, &a);
         t.Script().UseTouch(true).TapAt(kCentre);
         t.Play();
     },
     1, 0},
    {"HiddenByGroupAlphaStillCatches",
     [](UiFixture& t, int& a, int& b) {
         SceneObject* c = t.MakeCanvas("Canvas");
         // Alpha affects only what is seen; blocksRaycasts is what lets the pointer through.
         t.MakeButton("A", c, {0, 0}, &a)->GetSceneObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
         t.Tap(kCentre);
     },
     1, 0},
};

TEST_P(RoutingTable, ClicksLandWhereExpected) {
    int a = 0, b = 0;
    // The buttons are given the addresses of these two locals, so each case must play its gesture
    // to the end before it returns.
    GetParam().run(*this, a, b);
    EXPECT_EQ(a, GetParam().clicksA);
    EXPECT_EQ(b, GetParam().clicksB);
}

// The case's name becomes part of the test's name, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, RoutingTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RoutingCase>& i) { return std::string(i.param.name); });

// Records the order of pointer callbacks on one control.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    // Callbacks in the order they came, one word each.
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
    void OnDrop(PointerEventData&) override { log.push_back("drop"); }
};

TEST_F(PointerRoutingTest, EventsComeInOrderForATapAndADrag) {
    SceneObject* c = MakeCanvas("Canvas");
    RectTransform* r = MakeRect("Target", c, {0, 0}, {400, 400});
    r->GetSceneObject().AddComponent<Image>();
    auto* rec = r->GetSceneObject().AddComponent<Recorder>();

    // A touch ends with "exit" after the click, because a lifted finger no longer points at
    // anything.
    Script().UseTouch(true).TapAt(kCentre);
    Play();
    EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));

    rec->log.clear();
    // The first move is 5 pixels and stays under the threshold. The second, 30 from the press,
    // brings both "begin" and "drag", and the third one more "drag". The target also receives the
    // drop, being under the pointer at the release.
    Script().Press(kCentre).DragAlong({{275, 480}, {300, 480}, {310, 480}}).Release();
    Play();
    // Below the drag threshold nothing drags; past it the drag begins and the click is kept
    // because the dragged object is the pressed one.
    EXPECT_EQ(rec->log,
              (std::vector<std::string>{"enter", "down", "begin", "drag", "drag", "up", "click", "drop", "end", "exit"}));
}

TEST_F(PointerRoutingTest, DraggingAnotherObjectCancelsThePress) {
    SceneObject* c = MakeCanvas("Canvas");
    RectTransform* area = MakeRect("Area", c, {0, 0}, {800, 800});
    area->GetSceneObject().AddComponent<Image>();
    auto* dragRec = area->GetSceneObject().AddComponent<Recorder>();
    int clicks = 0;
    // The button takes the press, but the drag goes to its parent Area, which has the drag
    // callbacks. Since these are two different objects, the click is dropped.
    MakeButton("Inner", &area->GetSceneObject(), {0, 0}, &clicks);
    Script().Press(kCentre).MoveTo({300, 480}).Release();
    Play();
    EXPECT_EQ(clicks, 0);
    // Shows that the drag did reach Area, so the missing click goes with a real drag.
    EXPECT_NE(std::find(dragRec->log.begin(), dragRec->log.end(), "begin"), dragRec->log.end());
}

// Gives the listener tests a method on a component to bind, so that the listener has an owner that
// can be destroyed.
class ClickCounter : public Component {
public:
    int count = 0;
    void Count() { ++count; }
};

TEST_F(PointerRoutingTest, ListenersAreRemovedByIdentity) {
    SceneObject* c = MakeCanvas("Canvas");
    Button* b = MakeButton("A", c, {0, 0}, nullptr);
    auto* counter = c->AddComponent<ClickCounter>();
    // A bound method is the same listener however often it is bound: remove then add wires once.
    b->OnClick().Add(Action<>::Bind(counter, &ClickCounter::Count));
    // A newly bound action must match the one added before. If it did not, both would stay and the
    // tap below would count 2.
    b->OnClick().Remove(Action<>::Bind(counter, &ClickCounter::Count));
    b->OnClick().Add(Action<>::Bind(counter, &ClickCounter::Count));
    int lambdaCalls = 0;
    // The action is kept in a variable because its copies are what Remove recognises. Two copies
    // are added and one removed, so a tap calls the lambda once.
    Action<> lambda([&] { ++lambdaCalls; });
    b->OnClick().Add(lambda);
    b->OnClick().Add(lambda);
    b->OnClick().Remove(lambda);  // one of the two copies goes
    Tap(kCentre);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(lambdaCalls, 1);

    b->OnClick().Remove(lambda);
    b->OnClick().Remove(Action<>::Bind(counter, &ClickCounter::Count));
    // With the last copy and the bound method removed, a second tap must leave both counts at 1.
    Tap(kCentre);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(lambdaCalls, 1);

    int other = 0;
    // No action is kept for this lambda, so it has nothing to be removed by except RemoveAll.
    b->OnClick().Add([&] { ++other; });
    b->OnClick().Add(lambda);
    b->OnClick().RemoveAll();
    Tap(kCentre);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(lambdaCalls, 1);
}

TEST_F(PointerRoutingTest, ListenerOnADestroyedObjectIsSkipped) {
    SceneObject* c = MakeCanvas("Canvas");
    Button* b = MakeButton("A", c, {0, 0}, nullptr);
    // The counter sits on an object of its own, so the button and its listener entry remain when
    // the holder goes.
    SceneObject* holder = SceneObject::Create("Holder");
    auto* counter = holder->AddComponent<ClickCounter>();
    b->OnClick().Add(Action<>::Bind(counter, &ClickCounter::Count));
    Destroy(holder);
    // Destroy takes effect at the end of the frame, so a step is needed before the listener's
    // object is really gone.
    driver_->Step();
    Tap(kCentre);  // must neither crash nor count
    // The counter went with its holder and can't be read any more; getting here is the check.
    SUCCEED();
}

}  // namespace
}  // namespace Platform::Testing

namespace Platform::Testing {
namespace {

// Stands in for the physics world: one box collider from (-1, -1) to (1, 1) in world units.
class WorldTargets : public UiFixture {
public:
    void SetUp() override {
        // The base set-up comes first because events_ is used further down.
        UiFixture::SetUp();
        SceneObject* cam = SceneObject::Create("Main Camera");
        // The tag makes this the main camera, through which screen points become world points.
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        collider_ = SceneObject::Create("Pin");
        recorder_ = collider_->AddComponent<Recorder>();
        // The raycaster holds a Ref, not a bare pointer, and checks it on each call, so a
        // destroyed pin gives no hit.
        Ref<SceneObject> target(collider_);
        events_->AddRaycaster(std::make_unique<WorldPointRaycaster>([target](Vector2 w) {
            std::vector<SceneObject*> out;
            // The edges count as inside. A tap at the screen's centre gives (0, 0) and hits; one
            // two units to the right gives x = 2 and misses.
            if (SceneObject* o = target.Get(); o && std::fabs(w.x) <= 1 && std::fabs(w.y) <= 1) out.push_back(o);
            return out;
        }));
    }
    SceneObject* collider_ = nullptr;
    Recorder* recorder_ = nullptr;
};

TEST_F(WorldTargets, ColliderHearsDownAndUpUnlessUiCoversIt) {
    Tap(kCentre);  // world origin
    // There is no "exit" here, unlike after a touch: the mouse still rests on the pin after the
    // click.
    EXPECT_EQ(recorder_->log, (std::vector<std::string>{"enter", "down", "up", "click"}));
    recorder_->log.clear();
    Tap({270 + 2 * 96, 480});  // two units right: off the collider
    // The exit left over from the first tap comes now, when the pointer is found elsewhere; the
    // pin hears no press.
    EXPECT_EQ(recorder_->log, std::vector<std::string>{"exit"});

    recorder_->log.clear();
    int clicks = 0;
    SceneObject* c = MakeCanvas("Hud");
    MakeButton("Cover", c, {0, 0}, &clicks);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // The pointer comes back to the same spot, but the button above takes it, so the pin doesn't
    // even hear "enter".
    EXPECT_TRUE(recorder_->log.empty());
    EXPECT_TRUE(events_->IsPointerOverUI(kCentre));
    // The point is away from the button: a canvas alone doesn't count as UI under the pointer.
    EXPECT_FALSE(events_->IsPointerOverUI({10, 10}));
}

}  // namespace
}  // namespace Platform::Testing


namespace Platform::Testing {
namespace {

// Real colliders in the physics world: boxes of 2x2 units; 96 pixels a unit on screen.
class ColliderTargets : public UiFixture {
public:
    void SetUp() override {
        UiFixture::SetUp();
        PhysicsWorld2D::Require();
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
    }
    // The box reaches one unit each way from its position, and the sprite's sorting order decides
    // which of several overlapping boxes is on top. The returned Recorder sits on the same object
    // as the collider, where the callbacks arrive.
    Recorder* Box(const char* name, Vector2 at, int order = 0, int layer = 0) {
        SceneObject* o = SceneObject::Create(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        return o->AddComponent<Recorder>();
    }
};

TEST_F(ColliderTargets, PointerDownAndUpReachTheTopColliderUnlessUiCoversIt) {
    Recorder* low = Box("Low", {0, 0}, 1);
    // High covers x from -0.5 to 1.5 and Low from -1 to 1, so both lie under the centre and order
    // 5 beats 1.
    Recorder* high = Box("High", {0.5f, 0}, 5);
    // It has the highest order of the three, so only its layer can keep it from winning.
    Recorder* ignored = Box("Ignored", {0, 0}, 9, 2);  // on "Ignore Raycast"
    driver_->Step();
    Script().UseTouch(true).TapAt(kCentre);
    Play();
    EXPECT_EQ(high->log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    EXPECT_TRUE(low->log.empty());
    EXPECT_TRUE(ignored->log.empty());

    high->log.clear();
    // 90 pixels left is about -0.94 units: inside Low, which starts at -1, but outside High, which
    // starts at -0.5.
    Script().UseTouch(true).TapAt({270 - 90, 480});  // only the low box reaches there
    Play();
    EXPECT_EQ(low->log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));

    low->log.clear();
    int clicks = 0;
    MakeButton("Cover", MakeCanvas("Hud"), {0, 0}, &clicks, {800, 800});
    Script().UseTouch(true).TapAt(kCentre);
    Play();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(low->log.empty());
    EXPECT_TRUE(high->log.empty());
}

}  // namespace
}  // namespace Platform::Testing


namespace Platform::Testing {
namespace {

TEST_F(ColliderTargets, TapSelectsTheColliderUnderAShortTapOnly) {
    Box("Pin", {0, 0});
    driver_->Step();
    auto* tap = SceneObject::Create("Touch")->AddComponent<TapSelection>();
    std::vector<std::string> picked;
    // The object is null when a tap finds no collider; such taps are still reported and are logged
    // as "-".
    tap->OnSelect().Add([&](Vector2, SceneObject* o, Vector3) { picked.push_back(o ? o->Name() : "-"); });

    Script().UseTouch(true).TapAt(kCentre);
    Play();
    Script().UseTouch(true).TapAt({20, 20});  // nothing there
    Play();
    // The end point is 80 pixels up, still on the pin, whose edge is 96 pixels from its centre.
    // The length of the move rules the tap out, not leaving the pin.
    Script().UseTouch(true).Press(kCentre).MoveTo({270, 560}).Release();  // a swipe, not a tap
    Play();
    MakeButton("Cover", MakeCanvas("Hud"), {0, 0}, nullptr, {800, 800});
    Script().UseTouch(true).TapAt(kCentre);  // UI above the pin
    Play();
    // Four gestures give three entries: the swipe reports nothing, while the tap on covering UI is
    // reported without an object.
    EXPECT_EQ(picked, (std::vector<std::string>{"Pin", "-", "-"}));
}

}  // namespace
}  // namespace Platform::Testing


namespace Platform::Testing {
namespace {

// What a building spot hears: its collider's own down and up, even under UI drawn above it.
struct Spot : Component, IColliderPointerHandler {
    // Holds only the collider callbacks; this type takes no part in the ordinary pointer events a
    // Recorder logs.
    std::vector<std::string> log;
    void OnColliderPointerDown() override { log.push_back("down"); }
    void OnColliderPointerUp() override { log.push_back("up"); }
};

TEST_F(ColliderTargets, ColliderPointerDownAndUpAreNotBlockedByUiAbove) {
    SceneObject* o = SceneObject::Create("Spot");
    o->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    Spot* spot = o->AddComponent<Spot>();
    int clicks = 0;
    // The button covers the whole spot, so an ordinary pointer event would stop at it.
    MakeButton("Cover", MakeCanvas("Hud"), {0, 0}, &clicks, {800, 800});
    driver_->Step();

    Script().UseTouch(true).TapAt(kCentre);
    Play();
    EXPECT_EQ(spot->log, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(clicks, 1) << "the UI above still takes its own click";

    // The release goes to the pressed collider even when the pointer has left it.
    spot->log.clear();
    // The up is owed to the collider that took the down, so each press ends with a release even
    // when the finger lifts elsewhere.
    Script().UseTouch(true).Press(kCentre).MoveTo({20, 20}).ReleaseAt({20, 20});
    Play();
    EXPECT_EQ(spot->log, (std::vector<std::string>{"down", "up"}));

    spot->log.clear();
    Script().UseTouch(true).TapAt({20, 20});  // off the collider
    Play();
    // A release that had no press on the spot must not reach it.
    EXPECT_TRUE(spot->log.empty());
}

}  // namespace
}  // namespace Platform::Testing


namespace Platform::Testing {
namespace {

// Spots under canvases of their own: the one whose canvas draws in front takes the press,
// whichever collider was made last.
TEST_F(ColliderTargets, ColliderUnderACanvasRanksByThatCanvasOrder) {
    SceneObject* kingdom = SceneObject::Create("Kingdom");
    kingdom->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    auto spotAt = [&](const char* name, int order) {
        SceneObject* o = SceneObject::Create(name, &kingdom->GetTransform());
        auto* canvas = o->AddComponent<Canvas>();
        // Without this the spot's own order would not count and both would sort with Kingdom.
        canvas->overrideSorting = true;
        canvas->sortingOrder = order;
        o->AddComponent<BoxCollider2D>()->SetSize({2, 2});
        return o->AddComponent<Spot>();
    };
    // Front is made first, so a rule that favoured the newest collider would pick Back and fail
    // here.
    Spot* front = spotAt("Front", 2330);
    Spot* back = spotAt("Back", 2100);
    driver_->Step();
    Script().UseTouch(true).TapAt(kCentre);
    Play();
    EXPECT_EQ(front->log, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(back->log.empty());

    // Reordered, the other one is in front.
    front->log.clear();
    // 1000 is now below Back's 2100. The order is changed on a living canvas, so the ranking must
    // be read at the press and not kept from creation.
    front->GetSceneObject().GetComponent<Canvas>()->sortingOrder = 1000;
    Script().UseTouch(true).TapAt(kCentre);
    Play();
    EXPECT_EQ(back->log, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(front->log.empty());
}

}  // namespace
}  // namespace Platform::Testing


namespace Platform::Testing {
namespace {

// A spot under an overlay canvas stands in pixels: the press reaches it where it is drawn,
// not where the camera's world would put the same numbers.
TEST_F(ColliderTargets, ColliderUnderAnOverlayCanvasIsPressedWhereItIsDrawn) {
    SceneObject* screen = MakeCanvas("Popups");
    SceneObject* o = SceneObject::Create("Spot", &screen->GetTransform());
    // The sizes here are canvas units, not world units: read as world units, a box of 100 would
    // cover the whole view.
    o->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    auto* canvas = o->AddComponent<Canvas>();
    canvas->overrideSorting = true;
    o->AddComponent<BoxCollider2D>()->SetSize({100, 100});
    Spot* spot = o->AddComponent<Spot>();
    // A collider in the camera's world under the screen's middle too.
    SceneObject* w = SceneObject::Create("World");
    w->GetTransform().SetPosition({0, 0, 0});
    // This box spans 174 to 366 pixels across the screen, so the centre tap lies on both colliders
    // and the drawing order has to choose.
    w->AddComponent<BoxCollider2D>()->SetSize({2, 2});
    Spot* world = w->AddComponent<Spot>();
    driver_->Step();

    Script().UseTouch(true).TapAt(kCentre);  // the canvas's middle, and the camera's (0, 0)
    Play();
    EXPECT_EQ(spot->log, (std::vector<std::string>{"down", "up"}));
    EXPECT_TRUE(world->log.empty()) << "the UI spot draws in front of the world's collider";

    spot->log.clear();
    world->log.clear();
    // A canvas unit is half a pixel here, so -200 moves the spot 100 pixels left, to about 145 to
    // 195 across.
    o->GetComponent<RectTransform>()->SetAnchoredPosition({-200, 0});
    driver_->Step();
    // 170 is inside the spot and just short of the world's box, which starts at 174, so only the
    // spot can answer.
    Script().UseTouch(true).TapAt({270 - 100, 480});  // where the spot is drawn now, left of the world's box
    Play();
    EXPECT_EQ(spot->log, (std::vector<std::string>{"down", "up"}));
    Script().UseTouch(true).TapAt(kCentre);
    Play();
    // The log was not cleared after the tap before, so the same single pair means that this tap
    // added nothing.
    EXPECT_EQ(spot->log, (std::vector<std::string>{"down", "up"})) << "no longer under the middle";
    EXPECT_EQ(world->log, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
}  // namespace Platform::Testing
