#pragma once
// Shared pieces of the tween tests: an engine stepped at 0.25 s frames and a recorder that
// writes a stream's values, completion and error as one line per frame.
#include <gtest/gtest.h>

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/streams/Observable.h"

namespace UniTweenTest {

inline std::string Text(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Runs a callback from its OnUpdate, inside a frame before that frame's runners.
class UpdateHook : public Platform::Component {
public:
    std::function<void()> onUpdate;
    void OnUpdate() override {
        if (auto f = std::exchange(onUpdate, nullptr)) f();
    }
};

struct TweenFixture : ::testing::Test {
    Platform::Engine engine;
    Platform::FixedStepDriver driver{engine, 0.25};
    std::vector<std::string> frames{""};  // frames[0]: what arrived inside the subscribe call

    void Note(const std::string& s) {
        auto& line = frames.back();
        if (!line.empty()) line += ' ';
        line += s;
    }
    template <class T, class F>
    Platform::Rx::DisposablePtr Record(const Platform::Rx::Observable<T>& stream, F text) {
        return stream.Subscribe([this, text](const T& v) { Note(text(v)); },
                                [this](const Platform::Rx::Error& e) { Note("error"); lastError = e; },
                                [this] { Note("done"); });
    }
    Platform::Rx::DisposablePtr Record(const Platform::Rx::Observable<float>& stream) {
        return Record(stream, [](float v) { return Text(v); });
    }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) {
            frames.emplace_back();
            driver.Step();
        }
    }
    Platform::Rx::Error lastError;
};

}  // namespace UniTweenTest
