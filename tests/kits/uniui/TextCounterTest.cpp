// The counting text on 1/64 s frames (a default step of 0.0625 s is four frames): which
// numbers a count shows on which frame, replaced and destroyed counts, and bad settings.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "kits/uniui/TextCounter.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Label.h"

using namespace Kestrelvane::UniUI;

namespace {

// Holds one counter and its label on a scene object named "Coins", the name the warning test later
// looks for in the log. The driver keeps a reference to the engine, so the engine has to be
// declared before it.
class TextCounterTest : public ::testing::Test {
protected:
    Platform::Engine engine;
    Platform::FixedStepDriver driver{engine, 1.0 / 64.0};
    TextCounter* counter = nullptr;
    Platform::Label* label = nullptr;
    int frame = 0;

    void SetUp() override {
        auto* o = Platform::SceneObject::Create("Coins");
        label = o->AddComponent<Platform::Label>();
        counter = o->AddComponent<TextCounter>();
        counter->text = label;
        counter->Initialize(0);
    }
    // (frame, shown text) at every change over `frames` frames, the frame of the call being 0.
    std::vector<std::pair<int, std::string>> Record(int frames, std::vector<std::pair<int, std::string>> out = {}) {
        // The baseline is the last recorded entry, or the label's present text when nothing is
        // recorded yet, so text that is already known is not logged as a change.
        std::string last = out.empty() ? label->Text() : out.back().second;
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            ++frame;
            // The inner assignment moves the baseline along with the new entry, which keeps
            // unchanged frames out of the list.
            if (label->Text() != last) out.emplace_back(frame, last = label->Text());
        }
        return out;
    }
    // Call this after Jump: a jump shows its first number at once, and that number becomes the
    // entry for frame 0. It also restarts the frame numbering that Record continues.
    std::vector<std::pair<int, std::string>> Start() {
        frame = 0;
        return {{0, label->Text()}};
    }
};

using Shown = std::vector<std::pair<int, std::string>>;

// Builds the expected list: number i is due at frame 4 * i. The target gets its own entry at
// lastFrame if it differs from the last number, because Record logs changes and not repeats.
// `numbers` must not be empty, since back() is read.
Shown Every4Frames(std::vector<int> numbers, int lastFrame, int last) {
    Shown out;
    for (size_t i = 0; i < numbers.size(); ++i) out.emplace_back(static_cast<int>(i) * 4, std::to_string(numbers[i]));
    if (last != numbers.back()) out.emplace_back(lastFrame, std::to_string(last));
    return out;
}

TEST_F(TextCounterTest, CountsInTimedStepsAndShowsTheTargetLast) {
    struct Case {
        int from, to;
        std::vector<int> steps;
        int endFrame;
    };
    std::vector<int> tens, twos;
    for (int i = 1; i <= 16; ++i) tens.push_back(10 * i), twos.push_back(-2 * i);
    // A step is the distance over 16, cut to a whole number but at least 1 in size. 0 to 170 gives
    // 10, so 160 shows at frame 60 and the target at 64; 0 to -40 gives -2, reaching -32 before
    // the last tick jumps to -40. 0 to 5 would give 0 and counts by 1 instead.
    const Case cases[] = {
        {0, 160, tens, 64},
        {0, 170, tens, 64},
        {0, 5, {1, 2, 3, 4, 5}, 20},
        {10, 5, {9, 8, 7, 6, 5}, 20},
        {0, -40, twos, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        counter->Initialize(c.from);
        counter->Jump(c.to);
        auto shown = Record(80, Start());
        EXPECT_EQ(shown, Every4Frames(c.steps, c.endFrame, c.to));
        EXPECT_EQ(counter->Value(), c.to);
        EXPECT_FALSE(counter->IsCounting());
    }
    // The count ends on its last tick: at 1 s for the default 16 steps.
    counter->Initialize(0);
    counter->Jump(160);
    // 63 frames are 0.984 s, one short of the end, although 160 has been on show since frame 60.
    driver.Step(63);
    EXPECT_TRUE(counter->IsCounting());
    driver.Step();
    EXPECT_FALSE(counter->IsCounting());

    // One step across the whole int range lands on its target.
    counter->fps = 1;
    // The distance here is 4294967295, which does not fit an int, so the step must not be computed
    // in plain int arithmetic.
    counter->Initialize(std::numeric_limits<int>::min());
    counter->Jump(std::numeric_limits<int>::max());
    EXPECT_EQ(label->Text(), "2147483647");
    driver.Step(70);
    EXPECT_EQ(counter->Value(), std::numeric_limits<int>::max());
    EXPECT_FALSE(counter->IsCounting());
}

TEST_F(TextCounterTest, ANewJumpRestartsFromThePreviousTargetAndIncreaseAddsToIt) {
    // 100 over 16 steps is 6 a step. The call shows 6 and 16 frames bring four more ticks, hence
    // 30.
    counter->Jump(100);
    driver.Step(16);
    EXPECT_EQ(label->Text(), "30");
    counter->Jump(50);  // from 100 down: -3 a step
    EXPECT_EQ(label->Text(), "97");
    counter->Increase(10);
    EXPECT_EQ(counter->CurrentCache(), 60);
    EXPECT_EQ(label->Text(), "51");  // from 50, not from 97, by the smallest step
    driver.Step(80);
    EXPECT_EQ(label->Text(), "60");
    counter->Decrease(20);
    driver.Step(80);
    EXPECT_EQ(counter->Value(), 40);
}

TEST_F(TextCounterTest, JumpsToWhatIsShownAndTargetedStartNoCount) {
    counter->Jump(0);
    EXPECT_FALSE(counter->IsCounting());
    EXPECT_EQ(label->Text(), "0");
    // The same target mid-count restarts from what is shown.
    counter->Jump(64);
    driver.Step(8);
    EXPECT_EQ(label->Text(), "12");
    counter->Jump(64);
    EXPECT_EQ(label->Text(), "15");
    driver.Step(80);
    EXPECT_EQ(label->Text(), "64");
}

TEST_F(TextCounterTest, InitializeAndDestructionStopTheCount) {
    counter->Jump(160);
    driver.Step(8);
    // Set in the middle of a count. The 80 frames that follow outlast the 64 of a full count, so a
    // surviving routine would overwrite the 7.
    counter->Initialize(7);
    driver.Step(80);
    EXPECT_EQ(label->Text(), "7");
    EXPECT_EQ(counter->Value(), 7);

    counter->Jump(160);
    driver.Step(8);
    Platform::Destroy(&counter->GetSceneObject());
    driver.Step(80);  // the count's routine is gone with it
}

TEST_F(TextCounterTest, FewerThanOneStepShowsTheTargetAtOnceWithAWarning) {
    // Duration times fps gives 0, 0.5 and -3 steps, all below one.
    for (auto [duration, fps] : {std::pair{1.0f, 0}, {0.5f, 1}, {1.0f, -3}}) {
        counter->duration = duration;
        counter->fps = fps;
        // A new recorder for each setting keeps the expected count at one. The counter itself
        // carries on, so the targets are 9, 18 and 27.
        Platform::LogRecorder log;
        counter->Increase(9);
        EXPECT_EQ(label->Text(), std::to_string(counter->CurrentCache()));
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Coins"));
    }
}

TEST_F(TextCounterTest, TheFormatFramesTheNumberAndABadOneIsNamed) {
    // Doubled braces stand for literal ones and {0} takes the number.
    counter->format = "{{x}} {0} coins";
    counter->Initialize(12);
    EXPECT_EQ(label->Text(), "{x} 12 coins");
    // {1} asks for an argument that is not supplied; the label falls back to the bare number and
    // the error quotes the format.
    counter->format = "{1} coins";
    Platform::LogRecorder log;
    counter->Initialize(3);
    EXPECT_EQ(label->Text(), "3");
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "{1} coins"));
}

}  // namespace
