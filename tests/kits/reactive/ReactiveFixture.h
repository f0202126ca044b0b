#pragma once
// One engine per test with a fixed-step driver, and a filter that records what passes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kits/reactive/IFilter.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/streams/ReactiveProperty.h"

namespace ReactiveTest {

struct EngineFixture : ::testing::Test {
    Platform::Engine engine;
    Platform::FixedStepDriver driver{engine, 0.25};
    std::vector<std::string> log;
};

template <class T>
std::shared_ptr<Platform::Rx::ReactiveProperty<T>> Prop(T value = T{}) {
    return std::make_shared<Platform::Rx::ReactiveProperty<T>>(std::move(value));
}

// Notes "<name> in <v>" / "<name> out <v>" for every value, then passes it on changed by `add`.
class RecordingFilter : public ReactiveExtras::Filters::IFilter<int> {
public:
    RecordingFilter(std::vector<std::string>& log, std::string name, int add = 0) : log_(log), name_(std::move(name)), add_(add) {}
    Platform::Rx::Observable<int> InputFilter(Platform::Rx::Observable<int> s) override { return Stage(s, " in "); }
    Platform::Rx::Observable<int> OutputFilter(Platform::Rx::Observable<int> s) override { return Stage(s, " out "); }

private:
    Platform::Rx::Observable<int> Stage(Platform::Rx::Observable<int> s, const char* dir) {
        auto* log = &log_;
        std::string tag = name_ + dir;
        int add = add_;
        return s.Do([log, tag](const int& v) { log->push_back(tag + std::to_string(v)); }).Select([add](const int& v) { return v + add; });
    }
    std::vector<std::string>& log_;
    std::string name_;
    int add_;
};

}  // namespace ReactiveTest
