// Calls authored in templates: buttons, toggles and sliders run them in authored order before the
// listeners added in code, clones call their own copies, and a wrong operation or argument
// fails at load naming the file, the field path and the operation.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Instantiate.h"
#include "platform/core/TemplateReader.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiFixture.h"
#include "platform/core/TypeBuilder.h"

namespace Platform::Testing {
namespace {

// Collects, in call order, a text for each operation or code listener that runs, so a test can
// compare the whole sequence at once. Listener components append to this list when a button,
// toggle or slider calls them, and the fixture builds the canvas with those calls from JSON text.
// The list is a function static because components are created by the template reader and by
// cloning, where no test can hand them a recorder. It outlives a single test, so SetUp has to
// clear it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

// Target of the authored calls. The label is a described field, so a template can set it, and it
// starts each entry to show which instance was called.
class Listener : public Component {
public:
    std::string label;
    // The quoted names are what a call's "method" is looked up by, and the parameter type of each
    // operation decides which argument a call may carry: none, an integer, a number, a bool or a
    // text.
    static void Describe(TypeBuilder<Listener>& t) {
        t.Field("label", &Listener::label)
            .Method("Ping", &Listener::Ping)
            .Method("Count", &Listener::Count)
            .Method("Scale", &Listener::Scale)
            .Method("Flag", &Listener::Flag)
            .Method("Say", &Listener::Say);
    }
    void Ping() { Heard().push_back(label + ":Ping"); }
    void Count(int n) { Heard().push_back(label + ":Count " + std::to_string(n)); }
    // Written in whole hundredths, cut off rather than rounded, which keeps float formatting out
    // of the expected texts: 0.5 gives "Scale 50" and 2 gives "Scale 200".
    void Scale(float f) { Heard().push_back(label + ":Scale " + std::to_string(static_cast<int>(f * 100))); }
    void Flag(bool b) { Heard().push_back(label + std::string(":Flag ") + (b ? "on" : "off")); }
    int Say(const std::string& s) {  // a result is allowed and dropped
        Heard().push_back(label + ":Say " + s);
        return 1;
    }
};

// A derived type keeps the operations of its base.
class LoudListener : public Listener {
public:
    // Include brings in the label field and the operations of the base. The templates rely on it
    // when they set a label on "second" or call its Ping and Flag.
    static void Describe(TypeBuilder<LoudListener>& t) { t.Include<Listener>().Method("Shout", &LoudListener::Shout); }
    void Shout() { Heard().push_back(label + ":Shout"); }
};

class AuthoredCallsTest : public UiFixture {
public:
    void SetUp() override {
        UiFixture::SetUp();
        Heard().clear();
    }
    // A canvas template with a button at (0, 0) and a toggle at (0, 300); `onClick` and
    // `onValueChanged` are the authored lists.
    SceneObject* Load(const std::string& onClick, const std::string& onValueChanged = "[]") {
        // The two lists are pasted in as raw JSON, so a test can also pass a malformed one. The id
        // "first" names a component while "canvas" and "second" name scene objects, so calls are
        // tried with both kinds of target. The order of children and components matters too: the
        // error test spells out their indices.
        std::string text = R"({"root": {"id": "canvas", "name": "Canvas",
            "components": [{"type": "Platform.UI.RectTransform"}, {"type": "Platform.UI.Canvas"},
                           {"type": "Platform.UI.CanvasScaler"},
                           {"type": "Test.Listener", "id": "first", "fields": {"label": "first"}}],
            "children": [
              {"id": "second", "name": "Second", "components": [{"type": "Test.LoudListener", "fields": {"label": "second"}}]},
              {"name": "Button", "components": [
                 {"type": "Platform.UI.RectTransform", "fields": {"sizeDelta": [200, 100]}},
                 {"type": "Platform.UI.Image"},
                 {"type": "Platform.UI.Button", "id": "button", "fields": {"onClick": )" +
                           onClick + R"(}}]},
              {"name": "Toggle", "components": [
                 {"type": "Platform.UI.RectTransform", "fields": {"sizeDelta": [200, 100], "anchoredPosition": [0, 300]}},
                 {"type": "Platform.UI.Image"},
                 {"type": "Platform.UI.Toggle", "fields": {"onValueChanged": )" +
                           onValueChanged + R"(}}]}]}})";
        // The template is kept in a member so that a test can make further copies of it after Load
        // has returned the first.
        template_ = TemplateReader::ReadTemplate(nlohmann::json::parse(text), "Popups/Calls", engine_->GetAssets());
        return Instantiate(*template_);
    }
    // Returns the message of the load error. If the template loads after all, the result is a text
    // that none of the expected messages is part of, so the case fails and shows it. Exceptions of
    // other types are not caught here.
    std::string LoadError(const std::string& onClick, const std::string& onValueChanged = "[]") {
        try {
            Load(onClick, onValueChanged);
        } catch (const AssetError& e) {
            return e.what();
        }
        return "(loaded)";
    }

    std::shared_ptr<SceneObject> template_;
};

}  // namespace
}  // namespace Platform::Testing

// These names are the "type" values in the template text, and the load errors print them as well.
PLATFORM_REGISTER_TYPE(Platform::Testing::Listener, "Test.Listener")
PLATFORM_REGISTER_TYPE(Platform::Testing::LoudListener, "Test.LoudListener")

namespace Platform::Testing {
namespace {

TEST_F(AuthoredCallsTest, AClickRunsTheAuthoredCallsInOrderBeforeTheCodeListeners) {
    SceneObject* canvas = Load(R"([{"target": {"ref": "second"}, "method": "Shout"},
                                  {"target": {"ref": "first"}, "method": "Count", "argument": 3},
                                  {"target": {"ref": "canvas"}, "method": "Scale", "argument": 2},
                                  {"target": {"ref": "second"}, "method": "Ping"},
                                  {"target": {"ref": "first"}, "method": "Flag", "argument": true},
                                  {"target": {"ref": "first"}, "method": "Say", "argument": "hi"}])");
    auto* button = canvas->GetTransform().Find("Button")->GetSceneObject().GetComponent<Button>();
    // OnClick() takes listeners added in code, while the onClick member holds the authored calls.
    // The code listener is heard last.
    button->OnClick().Add([] { Heard().push_back("code"); });
    Tap(Screen({0, 0}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"second:Shout", "first:Count 3", "first:Scale 200", "second:Ping",
                                                 "first:Flag on", "first:Say hi", "code"}));

    // Not interactable: neither authored calls nor listeners.
    Heard().clear();
    button->SetInteractable(false);
    Tap(Screen({0, 0}));
    EXPECT_TRUE(Heard().empty());
}

TEST_F(AuthoredCallsTest, AToggleHandsItsValueToOperationsAuthoredWithoutAnArgument) {
    // The first call has no argument and gets the new state of the toggle. The second has its own
    // argument and reports "off" on both taps. Ping takes nothing, so the value is dropped.
    SceneObject* canvas = Load("[]", R"([{"target": {"ref": "first"}, "method": "Flag"},
                                         {"target": {"ref": "second"}, "method": "Flag", "argument": false},
                                         {"target": {"ref": "first"}, "method": "Ping"}])");
    auto* toggle = canvas->GetTransform().Find("Toggle")->GetSceneObject().GetComponent<Toggle>();
    toggle->OnValueChanged().Add([](bool v) { Heard().push_back(std::string("code ") + (v ? "on" : "off")); });
    Tap(Screen({0, 300}));
    Tap(Screen({0, 300}));
    EXPECT_EQ(Heard(), (std::vector<std::string>{"first:Flag on", "second:Flag off", "first:Ping", "code on",
                                                 "first:Flag off", "second:Flag off", "first:Ping", "code off"}));
    Heard().clear();
    // The two taps left the toggle off, so this is a real change of state that must stay silent.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(AuthoredCallsTest, ASliderHandsItsValueToOperationsAuthoredWithoutAnArgument) {
    SceneObject* canvas = Load("[]");
    auto* first = canvas->GetComponent<Listener>();
    SceneObject* o = SceneObject::Create("Slider", &canvas->GetTransform());
    o->AddComponent<RectTransform>();
    auto* slider = o->AddComponent<Slider>();
    // Added without an argument, Scale is handed the slider's value; Count keeps its fixed 4
    // whatever the value is.
    slider->onValueChanged.Add(*first, "Scale");
    slider->onValueChanged.Add(*first, "Count", 4);
    slider->OnValueChanged().Add([](float) { Heard().push_back("code"); });
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);  // no change, no calls
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"first:Scale 50", "first:Count 4", "code"}));
    // Flag takes a bool, which a slider's float value cannot fill, so the call is refused when it
    // is added and not when the slider moves.
    EXPECT_THROW(slider->onValueChanged.Add(*first, "Flag"), ArgumentError);
}

TEST_F(AuthoredCallsTest, EachCopyCallsIntoItselfAndADestroyedTargetIsSkipped) {
    SceneObject* a = Load(R"([{"target": {"ref": "first"}, "method": "Ping"}, {"target": {"ref": "second"}, "method": "Shout"}])");
    a->GetTransform().SetLocalPosition({0, 0, 0});
    SceneObject* b = Instantiate(*template_);
    // The labels are changed after copying, so an entry names the copy that was reached. If
    // references still led to the template or to the other copy, the wrong label would appear.
    a->GetComponent<Listener>()->label = "a";
    b->GetComponent<Listener>()->label = "b";
    a->GetTransform().Find("Second")->GetSceneObject().GetComponent<Listener>()->label = "a2";
    b->GetTransform().Find("Second")->GetSceneObject().GetComponent<Listener>()->label = "b2";

    b->GetTransform().Find("Button")->GetSceneObject().GetComponent<Button>()->Press();
    a->GetTransform().Find("Button")->GetSceneObject().GetComponent<Button>()->Press();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"b:Ping", "b2:Shout", "a:Ping", "a2:Shout"}));

    Heard().clear();
    Destroy(&a->GetTransform().Find("Second")->GetSceneObject());
    // A frame passes between the destruction and the press. The call to the destroyed object is
    // then left out, and the call before it in the list still runs.
    driver_->Step();
    a->GetTransform().Find("Button")->GetSceneObject().GetComponent<Button>()->Press();
    EXPECT_EQ(Heard(), std::vector<std::string>{"a:Ping"});
}

TEST_F(AuthoredCallsTest, CallsMadeInCodeAreCheckedAsAtLoad) {
    SceneObject* canvas = Load("[]");
    auto* button = canvas->GetTransform().Find("Button")->GetSceneObject().GetComponent<Button>();
    auto* first = canvas->GetComponent<Listener>();
    button->onClick.Add(*first, "Count", 7);
    button->Press();
    EXPECT_EQ(Heard(), std::vector<std::string>{"first:Count 7"});
    // Three ways to be refused: an operation that only the derived type has, a missing argument
    // that a click has no value to fill, and a fraction for an integer.
    EXPECT_THROW(button->onClick.Add(*first, "Shout"), ArgumentError);
    EXPECT_THROW(button->onClick.Add(*first, "Count"), ArgumentError);
    EXPECT_THROW(button->onClick.Add(*first, "Count", 1.5f), ArgumentError);
}

TEST_F(AuthoredCallsTest, AWrongOperationOrArgumentFailsAtLoadNamingFileFieldAndOperation) {
    struct Case {
        std::string onClick, onValueChanged, expected;
    };
    // Index 1 is the button, because "second" is the first child, and index 2 is the toggle. On
    // both, the control comes after its RectTransform and Image, at component index 2.
    const std::string click = "root.children[1].components[2].fields.onClick";
    const std::string change = "root.children[2].components[2].fields.onValueChanged";
    // The expected texts are parts of the message. The first case spells out the file, the field
    // path and the operation; later ones keep only the part that tells them apart.
    const std::vector<Case> cases = {
        {R"([{"target": {"ref": "first"}, "method": "Pong"}])", "[]",
         "Popups/Calls: " + click + "[0].target: expected an operation of Test.Listener, no \"Pong\""},
        // A scene object offers the operations of all its described components.
        {R"([{"target": {"ref": "second"}, "method": "Pong"}])", "[]", "no \"Pong\""},
        {R"([{"target": {"ref": "first"}, "method": "Shout"}])", "[]", "no \"Shout\""},
        {R"([{"target": {"ref": "first"}, "method": "Count"}])", "[]",
         click + "[0].target: expected an argument for \"Count\", which takes an integer"},
        {R"([{"target": {"ref": "first"}, "method": "Count", "argument": 1.5}])", "[]",
         "expected an argument for \"Count\" that is an integer"},
        {R"([{"target": {"ref": "first"}, "method": "Ping", "argument": 1}])", "[]",
         "expected an argument for \"Ping\" that is nothing"},
        {R"([{"target": {"ref": "first"}, "method": "Say", "argument": true}])", "[]", "\"Say\" that is a text"},
        {"[]", R"([{"target": {"ref": "first"}, "method": "Count"}])",
         change + "[0].target: expected an argument for \"Count\", which takes an integer"},
        {R"([{"target": {"ref": "nobody"}, "method": "Ping"}])", "[]", "no \"nobody\""},
        {R"([{"target": "first", "method": "Ping"}])", "[]", click + "[0].target: expected {\"ref\""},
        {R"([{"target": {"ref": "first"}}])", "[]", click + "[0].method: expected the name of an operation"},
        {R"([{"target": {"ref": "first"}, "method": "Ping", "when": 1}])", "[]", click + "[0].when: a key of a call"},
        {R"([{"target": {"ref": "first"}, "method": "Count", "argument": [1]}])", "[]", click + "[0].argument: expected an argument"},
        {R"({"target": {"ref": "first"}, "method": "Ping"})", "[]", click + ": expected an array of calls"},
    };
    for (const auto& c : cases) {
        std::string error = LoadError(c.onClick, c.onValueChanged);
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.onClick << c.onValueChanged << "\n  gave: " << error;
    }
}

}  // namespace
}  // namespace Platform::Testing
