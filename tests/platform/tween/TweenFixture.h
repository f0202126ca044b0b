#pragma once
// One engine driven in 0.25 s frames, and a way to record a value once per frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

class TweenTest : public ::testing::Test {
protected:
    Platform::Engine engine;
    Platform::FixedStepDriver driver{engine, 0.25};

    // The value read after each of `frames` frames.
    template <class T>
    std::vector<T> Record(int frames, const std::function<T()>& read) {
        std::vector<T> out;
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            out.push_back(read());
        }
        return out;
    }
    std::vector<float> Record(int frames, const float& value) {
        return Record<float>(frames, [&] { return value; });
    }
};

#define EXPECT_FLOATS(got, want) EXPECT_THAT((got), ::testing::Pointwise(::testing::FloatEq(), (want)))
