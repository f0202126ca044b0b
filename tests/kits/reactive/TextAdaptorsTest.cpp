/*
 * Binds model values to labels, input fields and dropdowns, in plain and rich variants, and checks
 * how values turn into text and back. Label text flows only from the model, while input fields and
 * dropdowns can also write to it when polled. Text that cannot be converted or matched falls back
 * to a default, and that default is then written to the other side. As in the other adaptors, Prop
 * changes arrive at once and getters need a frame step.
 */
#include <gtest/gtest.h>

#include "kits/reactive/bindings/DropdownExtensions.h"
#include "kits/reactive/bindings/InputFieldExtensions.h"
#include "kits/reactive/bindings/RichDropdownExtensions.h"
#include "kits/reactive/bindings/RichInputFieldExtensions.h"
#include "kits/reactive/bindings/RichTextExtensions.h"
#include "kits/reactive/bindings/TextExtensions.h"
#include "tests/kits/reactive/ReactiveFixture.h"

using namespace ReactiveExtras;
using namespace ReactiveExtras::Bindings;
using namespace ReactiveTest;
using Platform::Color;
using Platform::SceneObject;

namespace {

struct TextAdaptors : EngineFixture {
    template <class T>
    T* Make(const char* name) {
        return SceneObject::Create(name)->AddComponent<T>();
    }
    // Takes the option texts only; each option gets a null second field. An empty list is allowed
    // and gives a dropdown with nothing to select.
    template <class D>
    D* MakeDropdown(std::vector<std::string> texts) {
        auto* d = Make<D>("dropdown");
        for (auto& t : texts) d->options.push_back({t, nullptr});
        return d;
    }
};

}  // namespace

TEST_F(TextAdaptors, LabelTextIsOneWayFromTheModel) {
    auto* label = Make<Platform::Label>("label");
    auto text = Prop(std::string("hello"));
    auto a = TextExtensions::BindTextTo(label, text);
    EXPECT_EQ(label->Text(), "hello");
    // The text is changed behind the binding's back; even after two polls the model must not pick
    // it up.
    label->SetText("changed elsewhere");
    driver.Step(2);
    EXPECT_EQ(text->Value(), "hello");
    text->SetValue("next");
    EXPECT_EQ(label->Text(), "next");
}

TEST_F(TextAdaptors, LabelsPrintNumbersDatesAndDurations) {
    auto* label = Make<Platform::Label>("label");
    // Every binding in this test stays on the same label. The earlier models never change again,
    // so the newest binding decides the text.
    std::vector<Platform::Rx::DisposablePtr> keep;
    // A float prints in its short form, without the extra digits that widening 0.1f to a double
    // would show.
    keep.push_back(TextExtensions::BindTextTo(label, Prop(0.1f)));
    EXPECT_EQ(label->Text(), "0.1");
    // A double prints with 15 significant digits, hence fifteen threes.
    keep.push_back(TextExtensions::BindTextTo(label, Prop(1.0 / 3.0)));
    EXPECT_EQ(label->Text(), "0.333333333333333");
    // Without a format a date prints month first and drops the time of day; the next binding
    // passes "HH:mm" to show the time instead.
    keep.push_back(TextExtensions::BindTextTo(label, Prop(Platform::DateTime(2024, 1, 2, 9, 30, 0))));
    EXPECT_EQ(label->Text(), "01/02/2024");
    keep.push_back(TextExtensions::BindTextTo(label, Prop(Platform::DateTime(2024, 1, 2, 9, 30, 0)), "HH:mm"));
    EXPECT_EQ(label->Text(), "09:30");
    keep.push_back(TextExtensions::BindTextTo(label, Prop(Platform::TimeSpan::FromMinutes(90))));
    EXPECT_EQ(label->Text(), "01:30:00");
    auto count = Prop(42);
    keep.push_back(TextExtensions::BindTextTo<int>(label, count, std::make_shared<Converters::TextToIntConverter>()));
    EXPECT_EQ(label->Text(), "42");
    int polled = 7;
    // The Getter wrapper marks the source as polled, so unlike the property above it shows only
    // after a step.
    keep.push_back(TextExtensions::BindTextTo<int>(label, Getter<int>([&] { return polled; }), std::make_shared<Converters::TextToIntConverter>()));
    driver.Step();
    EXPECT_EQ(label->Text(), "7");
    keep.push_back(TextExtensions::BindTextTo(label, Getter<std::string>([] { return std::string("got"); })));
    driver.Step();
    EXPECT_EQ(label->Text(), "got");
    auto readOnly = Prop(std::string("read only"));
    // A read-only view of the property is enough, because label text is never written back.
    keep.push_back(TextExtensions::BindTextTo(label, ReadOnlyPropertyPtr<std::string>(readOnly)));
    EXPECT_EQ(label->Text(), "read only");
}

TEST_F(TextAdaptors, FontSizesAndColours) {
    auto* rich = Make<Platform::RichLabel>("rich");
    auto size = Prop(12);
    auto a = RichTextExtensions::BindFontSizeTo(rich, size);
    EXPECT_EQ(rich->FontSize(), 12.0f);
    // Had the size flowed back, the integer model could not have kept 30.9. It stays at 12.
    rich->SetFontSize(30.9f);
    driver.Step();
    EXPECT_EQ(size->Value(), 12);  // one way
    int polled = 0;
    auto b = RichTextExtensions::BindFontSizeTo(rich, Getter<int>([&] { return polled; }));
    // Changed after binding, so the 20 can only arrive through the poll, where the integer becomes
    // the label's float size.
    polled = 20;
    driver.Step();
    EXPECT_EQ(rich->FontSize(), 20.0f);

    auto* label = Make<Platform::Label>("label");
    auto colour = Prop(Color{1, 0, 0, 1});
    auto c = TextExtensions::BindColorTo(label, colour);
    EXPECT_EQ(label->GetColor(), (Color{1, 0, 0, 1}));
    // Colour, unlike text, is two-way by default: the label's green replaces the model's red at
    // the next poll.
    label->SetColor(Color{0, 1, 0, 1});
    driver.Step();
    EXPECT_EQ(colour->Value(), (Color{0, 1, 0, 1}));
}

TEST_F(TextAdaptors, AnInputFieldBoundToANumberFallsBackToZero) {
    auto* field = Make<Platform::InputField>("field");
    auto number = Prop(5);
    auto a = InputFieldExtensions::BindTextTo(field, number);
    EXPECT_EQ(field->Text(), "5");
    // This cannot be parsed as a number. One step both sets the model to 0 and replaces the typed
    // text with "0", so invalid input does not stay in the field.
    field->SetText("abc");
    driver.Step();
    EXPECT_EQ(number->Value(), 0);
    EXPECT_EQ(field->Text(), "0");  // the fallback printed back

    auto* rich = Make<Platform::RichInputField>("rich field");
    auto real = Prop(0.5);
    auto b = RichInputFieldExtensions::BindTextTo(rich, real, BindingTypes::OneWay);
    EXPECT_EQ(rich->Text(), "0.5");
    auto caret = Prop(Color{0, 0, 1, 1});
    auto c = RichInputFieldExtensions::BindCaretColorTo(rich, caret);
    EXPECT_EQ(rich->CaretColor(), (Color{0, 0, 1, 1}));
}

TEST_F(TextAdaptors, FieldColourGoesToTheTextComponentAndEndsWithEither) {
    auto* field = Make<Platform::InputField>("field");
    auto* text = SceneObject::Create("text", &field->GetTransform())->AddComponent<Platform::Label>();
    // The field's colour is applied to this component as soon as the binding is made, so it has to
    // be assigned first.
    field->textComponent = text;
    auto colour = Prop(Color{1, 1, 0, 1});
    auto binding = InputFieldExtensions::BindColorTo(field, colour, BindingTypes::OneWay);
    EXPECT_EQ(text->GetColor(), (Color{1, 1, 0, 1}));
    Platform::Destroy(&field->GetSceneObject());
    driver.Step();
    EXPECT_TRUE(binding->IsDisposed());

    auto* richField = Make<Platform::RichInputField>("rich");
    // Unlike the label above, this one is not a child of its field, so it can be destroyed while
    // the field lives on. Losing the text component alone must end the binding.
    auto* richText = Make<Platform::RichLabel>("rich text");
    richField->textComponent = richText;
    auto richBinding = RichInputFieldExtensions::BindColorTo(richField, colour);
    Platform::Destroy(&richText->GetSceneObject());
    driver.Step();
    EXPECT_TRUE(richBinding->IsDisposed());
}

TEST_F(TextAdaptors, DropdownsSelectByIndexOrByTheFirstMatchingText) {
    auto* d = MakeDropdown<Platform::Dropdown>({"A", "B", "A"});
    auto index = Prop(2);
    auto a = DropdownExtensions::BindValueTo(d, index, BindingTypes::OneWay);
    EXPECT_EQ(d->Value(), 2);
    // Ends the index binding so that it does not compete with the text binding for the same
    // dropdown.
    a->Dispose();

    auto text = Prop(std::string("A"));
    auto b = DropdownExtensions::BindValueTo(d, text);
    // "A" is both option 0 and option 2; the first match wins, so the selection moves from 2 to 0.
    EXPECT_EQ(d->Value(), 0);
    text->SetValue("B");
    EXPECT_EQ(d->Value(), 1);
    // A text that matches no option selects option 0. The model keeps "none" until the next poll.
    text->SetValue("none");
    EXPECT_EQ(d->Value(), 0);
    driver.Step();
    EXPECT_EQ(text->Value(), "A");  // the next poll writes option 0's text back

    auto* empty = MakeDropdown<Platform::RichDropdown>({});
    std::string model = "x";
    auto c = RichDropdownExtensions::BindValueTo(empty, Getter<std::string>([&] { return model; }),
                                                 Setter<std::string>([&](const std::string& v) { model = v; }));
    driver.Step(2);
    EXPECT_EQ(model, "");  // no option: the getter gives empty text
}
