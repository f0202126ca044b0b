// The touch pieces: the primary finger, selecting what a tap hits (queries, search, tag),
// selectables told of selection and of every lift, authored finger-down and finger-up calls,
// and the plain path.
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/core/TemplateReader.h"
#include "platform/input/TouchPath.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/FingerEvents.h"
#include "platform/ui/FingerSelect.h"
#include "platform/ui/FingerSelectable.h"
#include "tests/platform/ui/UiFixture.h"

namespace Platform::Testing {
namespace {

// Drives scripted finger input through a headless engine and checks what the touch components make
// of it: the primary finger's state, selection, authored calls and path points. The input tests
// build their objects, step the driver, queue input with Script() and run it with Play() or Tap(),
// then compare what was recorded. Target records selects and lifts, Recording the arguments of
// TrySelect. Swipe is created from template JSON, so it writes to the static list behind Heard()
// rather than to a fixture member. That list outlives a single test, so SetUp empties it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// A selectable that, like a tutorial target, counts itself done once a finger lifts.
class Target : public FingerSelectable {
public:
    // Nothing sets this back to false, so it cannot show a second lift; a test that needs one
    // listens to OnReleased().
    bool done = false;
    int selects = 0;

protected:
    void OnSelect(const Finger&) override { ++selects; }
    void OnFingerReleased(const Finger&) override { done = true; }
};

// A select component of touch code: it records what the package hands it.
class Recording : public FingerSelect {
public:
    // Notes the call first and then passes it on, so the base class still does its selecting. A
    // null collider is written as "-". World x is kept in rounded tenths, which keeps float noise
    // out of the comparison: a tap at x 0.3 on the pin's box gives "Tap 3 f0 up".
    void TrySelect(const Finger& finger, Collider2D* collider, Vector3 world) override {
        std::string hit = collider ? collider->Owner()->Name() : "-";
        seen.push_back(hit + " " + std::to_string(static_cast<int>(std::lround(world.x * 10))) + " f" +
                       std::to_string(finger.index) + (finger.down ? " down" : " up"));
        FingerSelect::TrySelect(finger, collider, world);
    }
    std::vector<std::string> seen;
};

class Swipe : public Component {
public:
    // Authored calls find the methods by these names. A name not listed here, such as "Start",
    // makes the template fail to load, which the authored-calls test relies on.
    static void Describe(TypeBuilder<Swipe>& t) { t.Method("Begin", &Swipe::Begin).Method("End", &Swipe::End); }
    // The button state goes into the text, so "begin 1" proves the call ran in the frame in which
    // the press was new.
    void Begin() { Heard().push_back("begin " + std::to_string(Input::GetMouseButtonDown(0))); }
    void End() { Heard().push_back("end"); }
};

// 96 pixels a unit, the world origin at the screen's centre (270, 480).
class TouchTest : public UiFixture {
public:
    void SetUp() override {
        // The base must run first: it creates the engine, which the calls below use without being
        // handed it.
        UiFixture::SetUp();
        Heard().clear();
        PhysicsWorld2D::Require();
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
    }
    // Turns world units into screen pixels for the camera made in SetUp: At(2, 0) is (462, 480).
    static Vector2 At(float x, float y) { return {270 + x * 96, 480 + y * 96}; }
    // A pin: "Pin" (selectable, tag "Stick") > "Tap" (1x1 box collider) > "Knob" (selectable, tag "Other").
    void MakePin(Vector2 at) {
        SceneObject* pin = SceneObject::Create("Pin");
        pin->SetTag("Stick");
        pin->GetTransform().SetPosition({at.x, at.y, 0});
        pinTarget_ = pin->AddComponent<Target>();
        // The object with the collider has no selectable of its own, so a search of the hit object
        // alone finds nothing, while the pin lies above it and the knob below.
        SceneObject* tap = SceneObject::Create("Tap", &pin->GetTransform());
        tap->GetTransform().SetLocalPosition({0, 0, 0});
        tap->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        SceneObject* knob = SceneObject::Create("Knob", &tap->GetTransform());
        knob->SetTag("Other");
        knobTarget_ = knob->AddComponent<Target>();
    }
    // Both are replaced by the next MakePin and must not be used between the pin's destruction and
    // that call.
    Target* pinTarget_ = nullptr;
    Target* knobTarget_ = nullptr;
};

TEST_F(TouchTest, TheSearchAndTheRequiredTagDecideWhatATapSelects) {
    struct Case {
        FingerSearch search;
        const char* tag;
        const char* selects;
    };
    // The value 7 is no named search and must select nothing. An empty tag sets no condition. With
    // a tag, the selectable's own object has to carry it: "Stick" is on the pin, so looking for it
    // among the children finds none.
    const Case cases[] = {
        {FingerSearch::Self, "", "none"},         {FingerSearch::Parents, "", "pin"},
        {FingerSearch::Children, "", "knob"},     {static_cast<FingerSearch>(7), "", "none"},
        {FingerSearch::Parents, "Stick", "pin"},  {FingerSearch::Parents, "Rope", "none"},
        {FingerSearch::Children, "Stick", "none"}, {FingerSearch::Children, "Other", "knob"},
    };
    for (const auto& c : cases) {
        MakePin({0, 0});
        auto* select = SceneObject::Create("Touch")->AddComponent<FingerSelect>();
        select->Search = c.search;
        select->RequiredTag = c.tag;
        driver_->Step();
        Tap(At(0.2f, 0.2f));
        // The pin is looked at first, so a knob selected along with it would go unseen here; the
        // sum of selects below catches that.
        std::string got = pinTarget_->IsSelected() ? "pin" : knobTarget_->IsSelected() ? "knob" : "none";
        EXPECT_EQ(got, c.selects) << static_cast<int>(c.search) << " '" << c.tag << "'";
        EXPECT_LE(pinTarget_->selects + knobTarget_->selects, 1);
        // The pin and the selector both go before the next case, or an old selector with other
        // settings would answer the next tap too.
        engine_->DestroyImmediate(&pinTarget_->GetSceneObject());
        engine_->DestroyImmediate(&select->GetSceneObject());
    }
}

TEST_F(TouchTest, ATapFollowsTheTapRuleAndHandsOverTheColliderOrNone) {
    MakePin({0, 0});
    auto* select = SceneObject::Create("Touch")->AddComponent<Recording>();
    driver_->Step();
    Tap(At(0.3f, 0));                                        // on the pin
    Tap(At(2, 0));                                           // nothing there
    Script().Press(At(0, 0)).MoveTo(At(0, 1)).Release();     // a swipe, not a tap
    Play();
    select->layerMask = 1u << 5;                             // the pin's layer is not in the mask
    Tap(At(0, 0));
    select->layerMask = ~0u;
    // From here the selection is tried at the press, so a Press without a Release is enough to get
    // an entry.
    select->selectOnDown = true;
    Script().Press(At(0.1f, 0));
    Play();
    // Five gestures give four entries. The swipe adds none, while the empty spot and the masked
    // pin still call TrySelect, with no collider.
    EXPECT_EQ(select->seen, (std::vector<std::string>{"Tap 3 f0 up", "- 20 f0 up", "- 0 f0 up", "Tap 1 f0 down"}));
    // Lifts the finger left down above, so that the tap below starts with a fresh press.
    Script().Release();
    Play();
    // 800 canvas units are 400 pixels, so the button covers x 70 to 470 and y 280 to 680, the
    // whole pin included.
    MakeButton("Cover", MakeCanvas("Hud"), {0, 0}, nullptr, {800, 800});
    Tap(At(0, 0));
    EXPECT_EQ(select->seen.back(), "- 0 f0 down") << "UI above the pin: the tap reaches no collider";
}

TEST_F(TouchTest, TheScreenCircleQueryTakesTheNearestColliderWithinReach) {
    auto box = [](const char* name, float x) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition({x, 0, 0});
        o->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    };
    // With half a width of 0.25, Left spans -1.25 to -0.75 and Right spans 0.55 to 1.05.
    box("Left", -1);
    box("Right", 0.8f);
    auto* select = SceneObject::Create("Touch")->AddComponent<Recording>();
    select->screenRadius = 40;  // 0.42 units
    driver_->Step();
    // The query is still the default one, which ignores the radius, so this tap misses although
    // Right is within reach.
    Tap(At(0.3f, 0));  // 0.25 from Right's edge, 1.05 from Left's
    select->query = FingerQuery::ScreenCircle;
    Tap(At(0.3f, 0));
    Tap(At(-0.1f, 0));  // 0.65 from Left's edge, 0.65 from Right's: out of reach of both
    Tap(At(0.8f, 0));   // under Right: the point wins
    EXPECT_EQ(select->seen, (std::vector<std::string>{"- 3 f0 up", "Right 3 f0 up", "- -1 f0 up", "Right 8 f0 up"}));

    // A negative radius is refused by the check of authored values, called here by hand.
    select->screenRadius = -1;
    EXPECT_THROW(select->CheckAuthored(), ArgumentError);
}

TEST_F(TouchTest, ASelectableHearsEveryLiftWhileEnabledAndASelectingLiftDeselectsIt) {
    MakePin({0, 0});
    knobTarget_->SetEnabled(false);
    SceneObject::Create("Touch")->AddComponent<FingerSelect>();
    driver_->Step();
    // At(3, 3) is (558, 768), beyond the right edge of the 540-pixel screen; the lift is heard all
    // the same.
    Tap(At(3, 3));  // a lift anywhere
    EXPECT_TRUE(pinTarget_->done) << "done once any finger lifts, selected or not";
    EXPECT_FALSE(knobTarget_->done) << "a disabled selectable hears nothing";
    EXPECT_FALSE(pinTarget_->IsSelected());

    // The order within the frame matters: were the pin selected before this tap's own lift was
    // handled, that lift would deselect it at once.
    Tap(At(0, 0));
    EXPECT_TRUE(pinTarget_->IsSelected()) << "a tap selects on the lift it is made of, after that lift";
    EXPECT_EQ(pinTarget_->SelectingFinger().startScreenPosition, At(0, 0));
    std::vector<float> releasedAt;
    // Added after the selecting tap, so the list holds just the lift that deselects, at x 270 + 3
    // * 96 = 558.
    pinTarget_->OnReleased().Add([&](const Finger& f) { releasedAt.push_back(f.screenPosition.x); });
    Tap(At(3, 0));
    EXPECT_FALSE(pinTarget_->IsSelected()) << "the next lift deselects";
    EXPECT_EQ(releasedAt, (std::vector<float>{At(3, 0).x}));
}

TEST_F(TouchTest, TheFingerKeepsWhereItWentDownAndWhereItIs) {
    driver_->Step();
    Script().Press({100, 200}).MoveTo({150, 260});
    Play();
    const Finger& f = input_->PrimaryFinger();
    EXPECT_EQ(f.index, 0);
    EXPECT_TRUE(f.down);
    EXPECT_EQ(f.startScreenPosition, (Vector2{100, 200}));
    EXPECT_EQ(f.screenPosition, (Vector2{150, 260}));
    // The lift happens at a new point, and the finger must end there and not at the last move.
    Script().ReleaseAt({160, 270});
    Play();
    EXPECT_FALSE(input_->PrimaryFinger().down);
    EXPECT_EQ(input_->PrimaryFinger().screenPosition, (Vector2{160, 270}));
}

TEST_F(TouchTest, AuthoredFingerDownAndUpCallsRunInOrderAndSkipFingersStartedOnUi) {
    const char* text = R"({"root": {"name": "Level", "components": [
        {"type": "Test.Swipe", "id": "swipe"},
        {"type": "Platform.UI.FingerEvents", "fields": {
            "onFingerDown": [{"target": {"ref": "swipe"}, "method": "Begin"}],
            "onFingerUp": [{"target": {"ref": "swipe"}, "method": "End"}]}}]}})";
    // The "ref" in both call lists names the id of the Swipe component on the same object.
    auto tpl = TemplateReader::ReadTemplate(nlohmann::json::parse(text), "Levels/Swipe", engine_->GetAssets());
    SceneObject* level = Instantiate(*tpl);
    std::vector<std::string> code;
    // A handler added in code runs beside the authored call and receives the finger, which Begin
    // and End do not take.
    level->GetComponent<FingerEvents>()->OnFingerUp().Add([&](const Finger& f) {
        code.push_back("up at " + std::to_string(static_cast<int>(f.screenPosition.x)));
    });
    driver_->Step();
    // Release() gives no point, so the finger lifts where the drag ended, at x 140.
    Script().Press({100, 100}).DragAlong({{120, 100}, {140, 100}}).Release();
    Play();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"begin 1", "end"})) << "down in the frame the button went down";
    EXPECT_EQ(code, (std::vector<std::string>{"up at 140"}));

    Heard().clear();
    // The button is 100 pixels square around (270, 480). The finger goes down on it and lifts far
    // outside at (20, 20), so the start decides and not the end.
    MakeButton("Cover", MakeCanvas("Hud"), {0, 0}, nullptr, {200, 200});
    Script().Press({270, 480}).MoveTo({20, 20}).Release();
    Play();
    EXPECT_TRUE(Heard().empty()) << "a finger that went down on UI is passed over, its lift too";

    // FingerEvents is the second component, hence index 1 in the expected error path. Reading the
    // template must already fail, before anything is instantiated.
    std::string wrong = R"({"root": {"components": [{"type": "Test.Swipe", "id": "swipe"},
        {"type": "Platform.UI.FingerEvents", "fields": {"onFingerDown": [{"target": {"ref": "swipe"}, "method": "Start"}]}}]}})";
    try {
        TemplateReader::ReadTemplate(nlohmann::json::parse(wrong), "Levels/Wrong", engine_->GetAssets());
        // Without this line the test would pass when nothing is thrown.
        ADD_FAILURE() << "no error for an unknown operation";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Levels/Wrong: root.components[1].fields.onFingerDown[0]"), std::string::npos)
            << e.what();
    }
}

TEST_F(TouchTest, APathGivesItsPointsThroughItsTransform) {
    SceneObject* o = SceneObject::Create("Track");
    o->GetTransform().SetPosition({1, 2, 0});
    auto* path = o->AddComponent<TouchPath>();
    // The points are local: (0, 3) on an object at (1, 2) comes out as (1, 5).
    path->points = {{0, 0, 0}, {0, 3, 0}};
    EXPECT_EQ(path->PointCount(), 2);
    EXPECT_EQ(path->GetWorldPoint(1), (Vector3{1, 5, 0}));
    // With two points the last index is 1, so 2 is the first one out of range.
    EXPECT_THROW(path->GetWorldPoint(2), ArgumentOutOfRangeError);
}

}  // namespace
}  // namespace Platform::Testing

// Gives Swipe the type name used in the JSON above. It stands outside the namespaces and spells
// the type in full.
PLATFORM_REGISTER_TYPE(Platform::Testing::Swipe, "Test.Swipe")
