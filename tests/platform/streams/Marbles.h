/*
 * Turns whatever a stream sends into strings that a test can compare in one step. Record makes a
 * shared Recorder, the test subscribes it and keeps the pointer, and afterwards reads its events;
 * Frame supplies the stamp and Text the value.
 */
#pragma once
// Marble recording for stream tests: every event is written as "frame:value", "frame:|"
// (completed) or "frame:#message" (error), with the engine's frame count at that moment.
#include <charconv>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/streams/Rx.h"

namespace StreamsTest {

template <class T>
std::string Text(const T& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (std::is_same_v<T, Platform::Rx::Unit>) {
        return "u";
    } else if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else {
        // to_chars writes no terminating zero, so the string is built from the range up to r.ptr.
        // Types that are not handled above must be numeric.
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, r.ptr);
    }
}

inline std::uint64_t Frame() {
    auto* e = Platform::Engine::Current();
    // Without a current engine the stamp is 0, so purely synchronous tests expect "0:" throughout.
    return e ? e->FrameCount() : 0;
}

template <class T>
class Recorder : public Platform::Rx::IObserver<T> {
public:
    void OnNext(const T& v) override { events.push_back(std::to_string(Frame()) + ":" + Text(v)); }
    void OnError(const Platform::Rx::Error& e) override {
        events.push_back(std::to_string(Frame()) + ":#" + Platform::Rx::DescribeError(e));
    }
    void OnCompleted() override { events.push_back(std::to_string(Frame()) + ":|"); }
    std::vector<std::string> events;
};

template <class T>
std::shared_ptr<Recorder<T>> Record() {
    return std::make_shared<Recorder<T>>();
}

using Events = std::vector<std::string>;

}  // namespace StreamsTest
