// Toggle groups, scroll snapping, input field filtering, sliders, scroll bars and dropdowns,
// driven through the pointer and text input as a player would.
#include <string>
#include <vector>

#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/platform/ui/UiFixture.h"

namespace Platform::Testing {
namespace {

// Builds small canvases by hand, queues presses, drags and keys through the fixture's script, and
// then reads the control's state along with what its listeners recorded. Positions are given in
// canvas units from the centre, and Screen() turns them into the pointer's coordinates. Listeners
// push into vectors local to the test, so a check on such a vector covers the number and order of
// notifications as well as the final state. Queued input takes effect when Play() runs it, so each
// check comes after a Play() or a Tap().
class ControlsTest : public UiFixture {
public:
    // The box is 200 by 100 around pos and carries an Image beside the Toggle. A null group makes
    // a lone toggle, and null changes adds no listener. The vector is captured by pointer, so it
    // must outlive every change of the toggle.
    Toggle* MakeToggle(SceneObject* parent, Vector2 pos, ToggleGroup* group, bool on, std::vector<bool>* changes) {
        RectTransform* r = MakeRect("Toggle", parent, pos, {200, 100});
        r->GetSceneObject().AddComponent<Image>();
        auto* t = r->GetSceneObject().AddComponent<Toggle>();
        // The starting state is written straight to the field before the listener exists, so the
        // vector begins empty and holds later changes alone.
        t->isOn = on;
        t->SetGroup(group);
        if (changes) t->OnValueChanged().Add([changes](bool v) { changes->push_back(v); });
        return t;
    }
};

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOnUnlessSwitchingOffIsAllowed) {
    SceneObject* c = MakeCanvas("Canvas");
    auto* group = c->AddComponent<ToggleGroup>();
    std::vector<bool> aChanges, bChanges;
    Toggle* a = MakeToggle(c, {0, 0}, group, true, &aChanges);
    Toggle* b = MakeToggle(c, {0, 300}, group, false, &bChanges);

    // The boxes cover y -50..50 and 250..350, so this tap can reach b only. One tap gives two
    // notifications: b turns on, and the group turns a off.
    Tap(Screen({0, 300}));
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    EXPECT_EQ(aChanges, std::vector<bool>{false});
    EXPECT_EQ(bChanges, std::vector<bool>{true});

    Tap(Screen({0, 300}));  // the only one on stays on
    EXPECT_TRUE(b->IsOn());
    // A tap the group refuses must not notify either, so the count stays at one.
    EXPECT_EQ(bChanges.size(), 1u);

    group->allowSwitchOff = true;
    Tap(Screen({0, 300}));
    EXPECT_FALSE(b->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());

    group->allowSwitchOff = false;
    // Both toggles are off here, which the group no longer permits. EnsureValidState() has to turn
    // one on by itself, without any tap.
    group->EnsureValidState();
    EXPECT_EQ(group->ActiveToggles().size(), 1u);

    a->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(b->IsOn());
    // The two entries are the false from b's first tap and the one from EnsureValidState() turning
    // a back on.
    EXPECT_EQ(aChanges.size(), 2u);  // the quiet switch told nobody
}

TEST_F(ControlsTest, LoneToggleFlipsAndANonInteractableOneDoesNot) {
    SceneObject* c = MakeCanvas("Canvas");
    std::vector<bool> changes;
    Toggle* t = MakeToggle(c, {0, 0}, nullptr, false, &changes);
    Tap(Screen({0, 0}));
    Tap(Screen({0, 0}));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    // The two taps left the toggle off, so a third tap that got through would turn it on and show
    // up in IsOn().
    t->SetInteractable(false);
    Tap(Screen({0, 0}));
    EXPECT_FALSE(t->IsOn());
}

class ScrollSnapTest : public UiFixture {
public:
    // A viewport 800 wide with three pages of 800 side by side.
    ScrollRect* MakePages(int pages = 3) {
        // Content is as wide as all pages together, so the scrollable distance is one page less:
        // with three pages, 2400 - 800 = 1600 units, and page 1 lies at 800 / 1600 = 0.5.
        SceneObject* c = MakeCanvas("Canvas");
        RectTransform* view = MakeRect("View", c, {0, 0}, {800, 600});
        view->GetSceneObject().AddComponent<Image>();
        auto* scroll = view->GetSceneObject().AddComponent<ScrollRect>();
        RectTransform* content = MakeRect("Content", &view->GetSceneObject(), {0, 0}, {800.0f * pages, 600});
        // Anchor and pivot both sit at the left edge, so an anchored x of 0 shows the first page
        // and scrolling right makes x negative.
        content->anchorMin = content->anchorMax = {0, 0.5f};
        content->pivot = {0, 0.5f};
        content->anchoredPosition = {0, 0};
        for (int i = 0; i < pages; ++i) MakeRect("Page", &content->GetSceneObject(), {0, 0}, {800, 600});
        scroll->content.Reset(content);
        scroll->vertical = false;
        scroll->snapToPages = true;
        // Without inertia no leftover speed carries the content on after release, which leaves the
        // movement to the snap.
        scroll->inertia = false;
        driver_->Step();
        return scroll;
    }
    // Arguments are canvas x positions at mid height. The press is at fromX, so the path starts at
    // i = 1, and i = 8 lands exactly on toX: 200 to -200 moves through 150, 100 and so on in steps
    // of 50.
    void Swipe(float fromX, float toX) {
        std::vector<Vector2> path;
        for (int i = 1; i <= 8; ++i) path.push_back(Screen({fromX + (toX - fromX) * i / 8.0f, 0}));
        Script().Press(Screen({fromX, 0})).DragAlong(path).Release();
        Play();
        driver_->Step(60);  // the snap settles within a second
    }
};

TEST_F(ScrollSnapTest, SwipesTurnOnePageAndShortDragsSnapBack) {
    ScrollRect* s = MakePages();
    EXPECT_EQ(s->PageCount(), 3);
    std::vector<int> pages;
    s->OnPageChanged().Add([&](int p) { pages.push_back(p); });

    Swipe(200, -200);  // half a page to the left: the next page
    EXPECT_EQ(s->CurrentPage(), 1);
    EXPECT_NEAR(s->HorizontalNormalizedPosition(), 0.5f, 1e-3f);

    // 60 of 800 units is 0.075 of a page, too little to turn it.
    Swipe(0, -60);  // under the turning distance: back to the same page
    EXPECT_EQ(s->CurrentPage(), 1);
    EXPECT_NEAR(s->HorizontalNormalizedPosition(), 0.5f, 1e-3f);

    Swipe(-200, 200);
    EXPECT_EQ(s->CurrentPage(), 0);
    EXPECT_NEAR(s->HorizontalNormalizedPosition(), 0.0f, 1e-3f);

    Swipe(200, -200);
    Swipe(200, -200);
    Swipe(200, -200);  // past the last page it stays on the last
    EXPECT_EQ(s->CurrentPage(), 2);
    EXPECT_NEAR(s->HorizontalNormalizedPosition(), 1.0f, 1e-3f);
    // Only real changes of page are reported: neither the short drag that snapped back nor the
    // last swipe, held at page 2, adds an entry.
    EXPECT_EQ(pages, (std::vector<int>{1, 0, 1, 2}));
}

TEST_F(ScrollSnapTest, PageSetFromCode) {
    ScrollRect* s = MakePages(4);
    s->SetPage(2, false);
    // Four pages leave 3200 - 800 = 2400 units to scroll, and page 2 starts at 1600. The jump is
    // checked without a step because an unanimated SetPage() moves at once.
    EXPECT_NEAR(s->HorizontalNormalizedPosition(), 2.0f / 3.0f, 1e-4f);
    s->SetPage(9, true);  // clamped, then animated
    // CurrentPage() gives the target as soon as the animation starts, while the position needs the
    // steps below to arrive.
    EXPECT_EQ(s->CurrentPage(), 3);
    EXPECT_TRUE(s->IsSnapping());
    driver_->Step(60);
    EXPECT_FALSE(s->IsSnapping());
    EXPECT_NEAR(s->HorizontalNormalizedPosition(), 1.0f, 1e-4f);
    s->SetPage(-1, false);
    EXPECT_EQ(s->CurrentPage(), 0);
    EXPECT_NEAR(s->HorizontalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ScrollSnapTest, ScrollingSwitchedOffIgnoresSwipes) {
    ScrollRect* s = MakePages();
    // Starting on the middle page leaves room to move both ways, so an unchanged 0.5 cannot come
    // from clamping at an end.
    s->SetPage(1, false);
    s->horizontal = false;
    Swipe(200, -200);
    EXPECT_NEAR(s->HorizontalNormalizedPosition(), 0.5f, 1e-3f);
}

struct FilterCase {
    const char* name;
    ContentType type;
    // Zero means no limit.
    int limit;
    // Each string is typed as its own entry, in order, into the same field, so a case can test
    // what earlier text does to later characters.
    std::vector<std::string> typed;
    std::string expected;
};
// GoogleTest finds this overload by the argument's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class InputFilterTable : public UiFixture, public ::testing::WithParamInterface<FilterCase> {};

// Filtering works character by character: a refused one is dropped and the rest still enters, so
// "1.5.2" loses its second point and becomes "1.52". A minus uses up a place under the limit,
// which is why "-123" with limit 2 ends as "-1". In the byte case, six bytes make three
// characters, and limit 2 keeps the first four bytes.
const FilterCase kFilterCases[] = {
    {"StandardTakesAnything", ContentType::Standard, 0, {"a1 -", "?"}, "a1 -?"},
    {"IntegerDropsLetters", ContentType::IntegerNumber, 0, {"12a3"}, "123"},
    {"IntegerTakesALeadingMinus", ContentType::IntegerNumber, 0, {"-", "5"}, "-5"},
    {"IntegerRefusesAMinusAfterDigits", ContentType::IntegerNumber, 0, {"5", "-"}, "5"},
    {"IntegerRefusesASecondMinus", ContentType::IntegerNumber, 0, {"--1"}, "-1"},
    {"IntegerRefusesDecimalPoint", ContentType::IntegerNumber, 0, {"1.5"}, "15"},
    {"DecimalTakesOnePoint", ContentType::DecimalNumber, 0, {"1.5.2"}, "1.52"},
    {"LimitCutsTyping", ContentType::Standard, 3, {"12", "345"}, "123"},
    {"LimitCountsCharactersNotBytes", ContentType::Standard, 2, {"\xC3\xA4\xC3\xB6\xC3\xBC"}, "\xC3\xA4\xC3\xB6"},
    {"LimitAndIntegerTogether", ContentType::IntegerNumber, 2, {"-123"}, "-1"},
    {"NewlinesNeverEnter", ContentType::Standard, 0, {"a\nb"}, "ab"},
};

TEST_P(InputFilterTable, TypedTextIsFiltered) {
    const FilterCase& c = GetParam();
    SceneObject* canvas = MakeCanvas("Canvas");
    RectTransform* r = MakeRect("Field", canvas, {0, 0}, {400, 100});
    r->GetSceneObject().AddComponent<Image>();
    auto* field = r->GetSceneObject().AddComponent<InputField>();
    field->contentType = c.type;
    field->characterLimit = c.limit;
    Tap(Screen({0, 0}));
    // Unfocused fields receive no typing, so going on without focus would report a filter failure
    // that is really a missed tap.
    ASSERT_TRUE(field->IsFocused());
    for (const auto& t : c.typed) Script().Type(t);
    Play();
    EXPECT_EQ(field->Text(), c.expected);
}

// The case name becomes part of the test name, so it must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, InputFilterTable, ::testing::ValuesIn(kFilterCases),
                         [](const ::testing::TestParamInfo<FilterCase>& i) { return std::string(i.param.name); });

TEST_F(ControlsTest, InputFieldEditsAtTheCaretAndEndsOnReturn) {
    SceneObject* canvas = MakeCanvas("Canvas");
    RectTransform* r = MakeRect("Field", canvas, {0, 0}, {400, 100});
    r->GetSceneObject().AddComponent<Image>();
    auto* field = r->GetSceneObject().AddComponent<InputField>();
    RectTransform* tr = MakeRect("Text", &r->GetSceneObject(), {0, 0}, {400, 100});
    auto* label = tr->GetSceneObject().AddComponent<Label>();
    field->textComponent.Reset(label);
    std::vector<std::string> ends;
    field->OnEndEdit().Add([&](const std::string& s) { ends.push_back(s); });

    // Typed text only reaches a focused field.
    Script().Type("lost");
    Play();
    EXPECT_EQ(field->Text(), "");

    Tap(Screen({0, 0}));
    // Left puts the caret between b and d, so c makes "abcd". End and Backspace then remove the d,
    // and e gives "abce".
    Script().Type("abd").Key(InputKey::Left).Type("c").Key(InputKey::End).Key(InputKey::Backspace).Type("e");
    Play();
    EXPECT_EQ(field->Text(), "abce");
    EXPECT_EQ(label->Text(), "abce|");  // the caret shows while focused
    Script().Key(InputKey::Return);
    Play();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(label->Text(), "abce");
    EXPECT_EQ(ends, std::vector<std::string>{"abce"});

    // Pressing elsewhere also ends an edit.
    Tap(Screen({0, 0}));
    // The field covers y -50..50, so this press lands well outside it. The second end is reported
    // although nothing was typed in between.
    Tap(Screen({0, 800}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends.size(), 2u);

    field->contentType = ContentType::IntegerNumber;
    field->SetText("4x2");  // code goes through the same filter
    EXPECT_EQ(field->Text(), "42");
}

TEST_F(ControlsTest, SliderFollowsThePointerAndClamps) {
    SceneObject* canvas = MakeCanvas("Canvas");
    RectTransform* r = MakeRect("Slider", canvas, {0, 0}, {800, 100});
    r->GetSceneObject().AddComponent<Image>();
    auto* slider = r->GetSceneObject().AddComponent<Slider>();
    // Range and rounding are set before the listener is added, so the recorded values come from
    // the pointer alone.
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->wholeNumbers = true;
    std::vector<float> values;
    slider->OnValueChanged().Add([&](float v) { values.push_back(v); });
    Script().Press(Screen({-200, 0})).DragAlong({Screen({0, 0}), Screen({600, 0})}).Release();
    Play();
    // The slider spans x -400..400. The press at -200 is a quarter along, 2.5, which rounds to 3;
    // the centre gives 5; and 600 lies past the right end and clamps to 10.
    EXPECT_EQ(values, (std::vector<float>{3, 5, 10}));
    slider->SetValue(-4);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(slider->NormalizedValue(), 0);
}

TEST_F(ControlsTest, DropdownListPicksAValue) {
    SceneObject* canvas = MakeCanvas("Canvas");
    RectTransform* r = MakeRect("Dropdown", canvas, {0, 0}, {400, 100});
    r->GetSceneObject().AddComponent<Image>();
    auto* dd = r->GetSceneObject().AddComponent<Dropdown>();
    RectTransform* cap = MakeRect("Caption", &r->GetSceneObject(), {0, 0}, {400, 100});
    dd->captionText.Reset(cap->GetSceneObject().AddComponent<Label>());
    dd->AddOptions(std::vector<std::string>{"English", "Deutsch", "Tiếng Việt"});
    std::vector<int> values;
    dd->OnValueChanged().Add([&](int v) { values.push_back(v); });
    EXPECT_EQ(dd->captionText->Text(), "English");

    Tap(Screen({0, 0}));
    ASSERT_TRUE(dd->IsExpanded());
    ASSERT_EQ(dd->Items().size(), 3u);
    // Items hang below the dropdown, each itemHeight (60) canvas units high.
    Tap(Screen({0, -50 - 60 * 2 - 30}));
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->Value(), 2);
    EXPECT_EQ(dd->captionText->Text(), "Tiếng Việt");
    EXPECT_EQ(values, std::vector<int>{2});

    // An index past the end clamps to the last option, here the one already chosen.
    dd->SetValue(7);
    EXPECT_EQ(dd->Value(), 2);
    dd->ClearOptions();
    EXPECT_EQ(dd->captionText->Text(), "");
}

}  // namespace
}  // namespace Platform::Testing
