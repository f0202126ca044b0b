/*
 * Steps animated popups frame by frame and compares their scale, background alpha and active state
 * with eased values worked out by hand. A test starts a tween chain with Show or Close, Run
 * advances the fixture's driver and takes a sample after each frame, and Expect compares the
 * samples with the expected list. What a call changes at once is read with Now before any frame
 * has run. The remaining tests cover paused time, popups without a background, the popup stack and
 * destruction in the middle of an animation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UniUiFixture.h"
#include "kits/uniui/UniPopup.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

using Kestrelvane::UniUI::UniPopup;
using Kestrelvane::UniUI::UniPopupBase;
using UniUiTest::UniUiFixture;

namespace {

// The state after one frame. Scale is the x component alone.
struct Sample {
    float scale;
    float alpha;
    bool active;
};

struct PopupTimeline : UniUiFixture {
    std::vector<Sample> Run(UniPopupBase* popup, int frames) {
        std::vector<Sample> samples;
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            samples.push_back(Now(popup));
        }
        return samples;
    }
    static Sample Now(UniPopupBase* popup) {
        // An alpha of -1 marks a popup without a background; it lies outside the 0 to 1 range of a
        // real one.
        return {popup->GetTransform().LocalScale().x, popup->bg ? popup->bg->Alpha() : -1.0f,
                popup->GetSceneObject().IsActiveSelf()};
    }
    static void Expect(const std::vector<Sample>& actual, const std::vector<Sample>& expected) {
        // The sizes must match before the loop, which indexes both lists with the same i. A failed
        // ASSERT leaves this helper but not the calling test.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i + 1));
            EXPECT_NEAR(actual[i].scale, expected[i].scale, 1e-4);
            EXPECT_NEAR(actual[i].alpha, expected[i].alpha, 1e-4);
            EXPECT_EQ(actual[i].active, expected[i].active);
        }
    }
};

// Out-quad (the tweening library's default) at the quarters and sixths of a run.
constexpr float Q1 = 0.4375f, Q2 = 0.75f, Q3 = 0.9375f;
// Out-quad is 1 - (1 - t)^2: a quarter gives 1 - 9/16 = 0.4375 and a sixth gives 1 - 25/36 =
// 11/36. Q2 is also the halfway value of the two-frame shrink.
constexpr float S1 = 11.0f / 36, S2 = 20.0f / 36, S3 = 27.0f / 36, S4 = 32.0f / 36, S5 = 35.0f / 36;

}  // namespace

TEST_F(PopupTimeline, OpensByGrowingThenFadingInAndClosesByFadingOutThenShrinking) {
    UniPopupBase* popup = MakePopup("win", true);
    // A value that the opening does not use, so the 0 read below can only come from Show.
    popup->bg->SetAlpha(0.7f);
    popup->Show();
    {
        // Exact comparisons, since these values are set directly by Show and not reached by
        // easing.
        Sample now = Now(popup);
        EXPECT_EQ(now.scale, 0.5f);
        EXPECT_EQ(now.alpha, 0.0f);
        EXPECT_TRUE(now.active);
    }
    // 0.1 s of growth from half size, then 0.15 s of fading in, each tween starting in the
    // frame the one before it ends.
    Expect(Run(popup, 11), {{0.5f + 0.5f * Q1, 0, true},
                            {0.5f + 0.5f * Q2, 0, true},
                            {0.5f + 0.5f * Q3, 0, true},
                            {1, 0, true},
                            {1, S1, true},
                            {1, S2, true},
                            {1, S3, true},
                            {1, S4, true},
                            {1, S5, true},
                            {1, 1, true},
                            {1, 1, true}});

    // Four frames of fading and two of shrinking at 25 ms each. Halfway through the shrink the
    // scale is 1 - 0.2 * 0.75 = 0.85. The seventh sample shows that nothing moves afterwards.
    popup->Close();
    // 0.1 s of fading out, then 0.05 s of shrinking to 0.8; inactive in the frame that ends.
    Expect(Run(popup, 7), {{1, 1 - Q1, true},
                           {1, 1 - Q2, true},
                           {1, 1 - Q3, true},
                           {1, 0, true},
                           {1 - 0.2f * Q2, 0, true},
                           {0.8f, 0, false},
                           {0.8f, 0, false}});
    // Closing deactivates the popup but keeps its objects, which is what allows the second Show.
    EXPECT_FALSE(popup->IsDestroyed());
    EXPECT_FALSE(popup->bg->IsDestroyed());

    // Shown again after the close: the same opening from the start.
    popup->Show();
    // The close left the scale at 0.8, so Show has to set the starting size again.
    EXPECT_EQ(Now(popup).scale, 0.5f);
    Run(popup, 11);
    Sample open = Now(popup);
    EXPECT_EQ(open.scale, 1.0f);
    EXPECT_EQ(open.alpha, 1.0f);
    EXPECT_TRUE(open.active);
}

TEST_F(PopupTimeline, RunsOnScaledTime) {
    UniPopupBase* popup = MakePopup("paused", true);
    engine.SetTimeScale(0.0f);
    popup->Show();
    // Twenty frames are twice what an opening needs, yet at time scale 0 the popup stays at its
    // starting size. The usual 11 frames then finish it.
    Run(popup, 20);
    EXPECT_EQ(Now(popup).scale, 0.5f);
    engine.SetTimeScale(1.0f);
    Run(popup, 11);
    EXPECT_EQ(Now(popup).alpha, 1.0f);
}

TEST_F(PopupTimeline, WithoutABackgroundItOpensAndClosesAtOnceKeepingItsScale) {
    UniPopupBase* popup = MakePopup("plain");
    // An animated run would start at 0.5 and end a close at 0.8, so a scale still at 2 shows that
    // no tween touched it.
    popup->GetTransform().SetLocalScale({2, 2, 2});
    popup->Show();
    EXPECT_TRUE(popup->GetSceneObject().IsActiveSelf());
    popup->Close();
    EXPECT_FALSE(popup->GetSceneObject().IsActiveSelf());
    driver.Step(10);
    EXPECT_EQ(popup->GetTransform().LocalScale(), (Platform::Vector3{2, 2, 2}));
    EXPECT_EQ(Platform::Tweens::ActiveCount(), 0u);

    // A destroyed background counts as none.
    UniPopupBase* faded = MakePopup("faded", true);
    // Destroyed immediately, so the background is already gone when Show runs, with no frame in
    // between.
    Platform::DestroyImmediate(&faded->bg->GetSceneObject());
    faded->Show();
    EXPECT_TRUE(faded->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(faded->GetTransform().LocalScale(), (Platform::Vector3{1, 1, 1}));
    faded->Close();
    EXPECT_FALSE(faded->GetSceneObject().IsActiveSelf());
}

TEST_F(PopupTimeline, TheStackHidesAnAnimatedPopupWhichStaysActiveUntilItsCloseEnds) {
    UniPopup stack;
    UniPopupBase* win = MakePopup("win", true);
    stack.Show(win);
    Run(win, 11);
    // The popup leaves the stack while its closing tweens are still running. They need six frames,
    // and the limit of 20 stops the wait if the popup never goes inactive.
    stack.Hide();
    EXPECT_TRUE(win->GetSceneObject().IsActiveSelf());
    driver.StepUntil([&] { return !win->GetSceneObject().IsActiveSelf(); }, 20);
    EXPECT_FALSE(win->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(stack.HasPoup(win));
}

TEST_F(PopupTimeline, APopupDestroyedMidAnimationEndsItsTweensQuietly) {
    Platform::LogRecorder log;
    UniPopupBase* popup = MakePopup("gone", true);
    popup->Show();
    // Two of the four growth frames have run, so the first tween is cut off halfway.
    driver.Step(2);
    Platform::Destroy(&popup->GetSceneObject());
    driver.Step(20);
    popup = MakePopup("gone too", true);
    popup->Show();
    driver.Step(11);
    popup->Close();
    // The fade out takes four frames, so the fifth falls inside the shrink and this destruction
    // hits the last tween of a close.
    driver.Step(5);
    Platform::Destroy(&popup->GetSceneObject());
    driver.Step(20);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0u);
    EXPECT_EQ(Platform::Tweens::ActiveCount(), 0u);
}
