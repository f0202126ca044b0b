/*
 * Checks the two sampling filters, which hold back a stream and pass on the newest value when a
 * period ends. Tests push values into a Subject or a bound property, advance the engine with
 * RunTo, and compare what came out together with the engine time of its arrival. SampleFilter
 * takes its period when it is applied, while DynamicSampleFilter follows later changes until it is
 * disposed.
 */
#include <gtest/gtest.h>

#include "kits/reactive/DynamicSampleFilter.h"
#include "kits/reactive/GenericBindings.h"
#include "kits/reactive/SampleFilter.h"
#include "tests/kits/reactive/ReactiveFixture.h"

using namespace ReactiveExtras;
using namespace ReactiveExtras::Filters;
using namespace ReactiveTest;
using Platform::Rx::Duration;

namespace {

// Frames of 0.125 s keep every time exact.
struct Sampling : EngineFixture {
    // Replaces the fixture's 0.25 s step; the times are compared with ==, so the step must be a
    // sum of powers of two.
    Sampling() { driver.SetDelta(0.125); }
    Platform::Rx::Subject<int> source;
    std::vector<std::pair<double, int>> seen;
    Platform::Rx::DisposablePtr Watch(Platform::Rx::Observable<int> s) {
        return s.Subscribe([this](const int& v) { seen.emplace_back(engine.Elapsed(), v); });
    }
    // Steps until the engine's time reaches `t`.
    void RunTo(double t) {
        while (engine.Elapsed() < t) driver.Step();
    }
};

}  // namespace

TEST_F(Sampling, OneValueAPeriodTheLastOneAtThePeriodsEnd) {
    SampleFilter<int> filter(Duration(1.0));
    auto s = Watch(filter.InputFilter(source.AsObservable()));
    RunTo(0.25);
    source.OnNext(1);
    RunTo(0.5);
    source.OnNext(2);
    RunTo(2.5);
    // The 1 from 0.25 s was replaced by the 2 from 0.5 s. The period ending at 2.0 s adds nothing,
    // since no new value had arrived.
    EXPECT_EQ(seen, (std::vector<std::pair<double, int>>{{1.0, 2}}));
}

TEST_F(Sampling, TheFixedPeriodIsReadWhenTheFilterIsApplied) {
    auto filter = std::make_shared<SampleFilter<int>>(Duration(1.0));
    auto model = Prop(0);
    int element = -1;
    auto binding = Bindings::GenericBindings::Bind<int>([&](const int& v) { element = v; }, Bindings::ReadOnlyPropertyPtr<int>(model),
                                                        FilterList<int>{filter});
    filter->SampleRate = Duration(0.25);  // for bindings built later
    // Even the model's initial 0 waits for the period to end, so the element still has its
    // starting -1.
    EXPECT_EQ(element, -1);
    model->SetValue(3);
    // With the new rate of 0.25 s the 3 would have arrived by now; the binding still uses 1.0 s.
    RunTo(0.75);
    EXPECT_EQ(element, -1);
    RunTo(1.0);
    EXPECT_EQ(element, 3);
}

TEST_F(Sampling, ADynamicPeriodChangeRestartsTheTimer) {
    DynamicSampleFilter<int> filter(Duration(1.0));
    auto s = Watch(filter.OutputFilter(source.AsObservable()));
    RunTo(0.25);
    source.OnNext(7);
    RunTo(0.5);
    // The new period counts from the moment of the change, 0.5 + 5.0 = 5.5 s, and the tick due at
    // 1.0 s is dropped. The waiting 7 survives the restart.
    filter.SampleRate->SetValue(Duration(5.0));
    RunTo(5.375);
    EXPECT_TRUE(seen.empty());
    RunTo(5.5);
    EXPECT_EQ(seen, (std::vector<std::pair<double, int>>{{5.5, 7}}));
}

// Disposing the filter cuts only its link to SampleRate. The stream already built keeps running on
// its old 1.0 s period and still delivers.
TEST_F(Sampling, AfterDisposeChangesNoLongerRestartTheTimers) {
    DynamicSampleFilter<int> filter(Duration(1.0));
    auto s = Watch(filter.InputFilter(source.AsObservable()));
    filter.Dispose();
    filter.SampleRate->SetValue(Duration(5.0));
    source.OnNext(4);
    RunTo(1.0);
    EXPECT_EQ(seen, (std::vector<std::pair<double, int>>{{1.0, 4}}));
}
