/*
 * Checks that GenericBindings::Bind keeps an element and a model in step, for sides given as
 * reactive properties and for sides given as getter and setter functions. A property pushes its
 * changes, so its effect is visible as soon as SetValue returns. A side known only by a getter is
 * polled, so those tests change a plain variable and then step the fixture's driver before they
 * look. The first value runs from model to element, and in two-way bindings the element's own
 * value is then sent back through the output filters.
 */
#include <gtest/gtest.h>

#include "kits/reactive/GenericBindings.h"
#include "kits/reactive/TextConverters.h"
#include "tests/kits/reactive/ReactiveFixture.h"

using namespace ReactiveExtras;
using namespace ReactiveExtras::Bindings;
using namespace ReactiveTest;
using Filters::FilterList;

namespace {

struct Binding : EngineFixture {};

// An element held in a plain variable, with its writes counted.
struct Element {
    int value = 0;
    int writes = 0;
    // The returned function captures this, so the Element must stay where it is for as long as a
    // binding can poll it.
    Getter<int> Get() {
        return [this] { return value; };
    }
    // Counts a write even when the value is unchanged; without that, an echo of the value already
    // held would go unseen.
    Setter<int> Set() {
        return [this](const int& v) {
            value = v;
            ++writes;
        };
    }
};

}  // namespace

// The enum is tested against OneWay alone, so a value outside the enum, such as 99, still binds
// both ways.
TEST_F(Binding, OnlyOneWayStopsTheElementToModelDirection) {
    const struct {
        BindingTypes type;
        bool toModel;
    } cases[] = {{BindingTypes::Default, true}, {BindingTypes::TwoWay, true}, {static_cast<BindingTypes>(99), true}, {BindingTypes::OneWay, false}};
    for (const auto& c : cases) {
        auto a = Prop(1), b = Prop(2);
        auto handle = GenericBindings::Bind<int>(a, b, c.type);
        // The model wins at the start: a held 1 and b held 2, and both directions begin from 2.
        EXPECT_EQ(a->Value(), 2);
        a->SetValue(7);
        EXPECT_EQ(b->Value(), c.toModel ? 7 : 2) << static_cast<int>(c.type);
        // Model to element must work in each of the cases, even after a OneWay element has drifted
        // to 7 while the model stayed at 2.
        b->SetValue(9);
        EXPECT_EQ(a->Value(), 9);
        handle->Dispose();
    }
}

TEST_F(Binding, FiltersFoldFromIndexZeroOutwardsInBothDirections) {
    auto a = Prop(0), b = Prop(1);
    FilterList<int> filters{std::make_shared<RecordingFilter>(log, "f0"), std::make_shared<RecordingFilter>(log, "f1")};
    auto handle = GenericBindings::Bind<int>(a, b, BindingTypes::Default, filters);
    EXPECT_EQ(a->Value(), 1);
    a->SetValue(2);
    // The first pair is the model's 1 going to the element, the second the element's 1 coming back
    // during Bind. SetValue(2) then runs outwards through both filters, and the model's change
    // sends it in again. That echo stops there, because a already holds 2.
    EXPECT_EQ(log, (std::vector<std::string>{"f0 in 1", "f1 in 1", "f0 out 1", "f1 out 1", "f0 out 2", "f1 out 2", "f0 in 2", "f1 in 2"}));
    EXPECT_EQ(b->Value(), 2);
    handle->Dispose();
    // Values changed by a filter show that filters[0] is the innermost stage.
    auto c = Prop(0), d = Prop(1);
    FilterList<int> adders{std::make_shared<RecordingFilter>(log, "g0", 10), std::make_shared<RecordingFilter>(log, "g1", 100)};
    log.clear();
    auto oneWay = GenericBindings::Bind<int>(c, d, BindingTypes::OneWay, adders);
    // The model's 1 enters g0, which adds 10, so g1 sees 11 and adds 100, giving 111. In the
    // opposite order g1 would have logged 1.
    EXPECT_EQ(log, (std::vector<std::string>{"g0 in 1", "g1 in 11"}));
    EXPECT_EQ(c->Value(), 111);
}

TEST_F(Binding, EmptyFilterListsLeaveStreamsAlone) {
    Platform::Rx::Subject<int> s;
    auto stream = s.AsObservable();
    // Comparing sources shows that no stage was wrapped round the stream, which equal output
    // values alone could not prove.
    EXPECT_EQ(Extensions::IObservableExtensions::ApplyInputFilters(stream, FilterList<int>{}).Source(), stream.Source());
    EXPECT_EQ(Extensions::IObservableExtensions::ApplyOutputFilters(stream, FilterList<int>{}).Source(), stream.Source());
    EXPECT_THROW(Extensions::IObservableExtensions::ApplyOutputFilters(stream, FilterList<int>{nullptr}), Platform::ArgumentNullError);
}

// A property hands over its current value on subscription, while a getter has nothing to give
// until the driver runs a frame. Code that reads the element straight after Bind therefore sees
// the model's value in the first form only.
TEST_F(Binding, APropertyModelReachesTheElementInsideBindAPolledOneAtTheFirstTick) {
    Element e1, e2;
    auto model = Prop(5);
    auto h1 = GenericBindings::Bind<int>(e1.Get(), e1.Set(), model, BindingTypes::OneWay);
    EXPECT_EQ(e1.value, 5);
    int polled = 8;
    auto h2 = GenericBindings::Bind<int>(e2.Get(), e2.Set(), [&] { return polled; }, [&](const int& v) { polled = v; }, BindingTypes::OneWay);
    EXPECT_EQ(e2.writes, 0);
    driver.Step();
    EXPECT_EQ(e2.value, 8);
    EXPECT_EQ(e2.writes, 1);
}

TEST_F(Binding, EqualSuccessiveValuesPassOnce) {
    Element e;
    auto model = Prop(3);
    auto h = GenericBindings::Bind<int>(e.Get(), e.Set(), model, BindingTypes::OneWay);
    // Forced notification gets an equal value past the property's own check, so the binding itself
    // has to drop it. The stream is 3, 3, 4, 4 and the element is written for the first 3 and the
    // first 4.
    model->SetValueAndForceNotify(3);
    model->SetValueAndForceNotify(4);
    model->SetValueAndForceNotify(4);
    EXPECT_EQ(e.writes, 2);
}

TEST_F(Binding, AnElementChangeReachesTheModelAndEchoesOnceIntoTheElement) {
    Element e;
    auto model = Prop(1);
    auto h = GenericBindings::Bind<int>(e.Get(), e.Set(), model);
    EXPECT_EQ(e.writes, 1);
    driver.Step();  // the first poll passes the element's value, which the model already holds
    EXPECT_EQ(model->Value(), 1);
    e.value = 6;  // changed by other code
    driver.Step();
    EXPECT_EQ(model->Value(), 6);
    EXPECT_EQ(e.writes, 2);  // the echo: written once more with the value it holds
    driver.Step(3);
    EXPECT_EQ(e.writes, 2);
}

// The filtered stream serves only as a signal here: the poll yields 5, the filter turns it into
// 1005, and the model still receives 5, read anew from the element.
TEST_F(Binding, ThePropertyFormWritesAFreshReadOfTheElementWhateverTheFiltersDo) {
    Element e;
    e.value = 4;
    auto model = Prop(4);
    auto h = GenericBindings::Bind<int>(e.Get(), e.Set(), model, BindingTypes::Default,
                                        FilterList<int>{std::make_shared<RecordingFilter>(log, "f", 1000)});
    e.value = 5;
    driver.Step();
    EXPECT_EQ(model->Value(), 5);
}

// Repeats are judged on the text before conversion, so "5" and "05" count as different and the
// model setter gets 5 twice. The setter only records and leaves the model at 0, so no new model
// value overwrites the text between steps.
TEST_F(Binding, AConverterBindingComparesElementValues) {
    std::string text = "5";
    std::vector<int> written;
    int model = 0;
    auto converter = std::make_shared<Converters::TextToIntConverter>();
    auto h = GenericBindings::Bind<std::string, int>([&] { return text; }, [&](const std::string& v) { text = v; }, [&] { return model; },
                                                     [&](const int& v) { written.push_back(v); }, ConverterPtr<std::string, int>(converter));
    driver.Step();  // model 0 reaches the element as "0", whose first poll sends "0" back
    EXPECT_EQ(text, "0");
    text = "5";
    driver.Step();
    text = "05";
    driver.Step();
    EXPECT_EQ(written, (std::vector<int>{0, 5, 5}));
}

// A null setter is rejected during Bind unless the type is OneWay, both with and without a
// converter.
TEST_F(Binding, TwoWayOverModelAccessorsNeedsASetter) {
    Element e;
    int calls = 0;
    Getter<int> getter = [&] { return ++calls; };
    try {
        GenericBindings::Bind<int>(e.Get(), e.Set(), getter, nullptr);
        FAIL() << "expected SetterNotProvidedException";
    } catch (const Exceptions::SetterNotProvidedException& ex) {
        EXPECT_STREQ(ex.what(), "Setter has not been provided for binding");
    }
    Getter<std::string> text = [] { return std::string("1"); };
    EXPECT_THROW((GenericBindings::Bind<std::string, int>(text, [](const std::string&) {}, getter, nullptr,
                                                          std::make_shared<Converters::TextToIntConverter>())),
                 Exceptions::SetterNotProvidedException);
    driver.Step(2);
    // The counting getter was never called, so the failed binds neither read the model nor left a
    // poll running.
    EXPECT_EQ(calls, 0);
    // OneWay needs neither the element's getter nor the model's setter, so both may be null. The
    // first poll makes the first getter call, which returns 1.
    auto h = GenericBindings::Bind<int>(nullptr, e.Set(), getter, nullptr, BindingTypes::OneWay);
    driver.Step();
    EXPECT_EQ(e.value, 1);
}

TEST_F(Binding, DisposingStopsWritesAndPolls) {
    Element e;
    auto model = Prop(1);
    auto h = GenericBindings::Bind<int>(e.Get(), e.Set(), model);
    driver.Step();
    h->Dispose();
    e.value = 9;
    model->SetValue(2);
    driver.Step(2);
    EXPECT_EQ(model->Value(), 2);
    EXPECT_EQ(e.value, 9);
    // Values that stay apart could also come from a poll whose result is ignored; an empty runner
    // shows that the poll itself has gone.
    EXPECT_EQ(engine.Runner(Platform::RunnerKind::Update).Count(), 0u);
}

TEST_F(Binding, MissingSidesAreArgumentErrors) {
    Element e;
    EXPECT_THROW(GenericBindings::Bind<int>(e.Get(), e.Set(), PropertyPtr<int>{}), Platform::ArgumentNullError);
    // A null element getter is an error only when the element has to be read; the OneWay bind
    // below accepts it.
    EXPECT_THROW(GenericBindings::Bind<int>(nullptr, e.Set(), Prop(1)), Platform::ArgumentNullError);
    auto h = GenericBindings::Bind<int>(nullptr, e.Set(), Prop(1), BindingTypes::OneWay);
    EXPECT_EQ(e.value, 1);
}
