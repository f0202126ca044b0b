// The progress bar on 50 ms frames: how long a move takes, where each mode and direction
// starts, how Do and Did pushes move the two bars, the guards, resets and refused set-ups.
#include <gtest/gtest.h>

#include "kits/reactive/TenseExtensions.h"
#include "kits/uniui/ProgressModes.h"
#include "kits/uniui/UniProgressBar.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Kestrelvane::UniUI;
using Platform::RectTransform;
using Platform::Vector3;

namespace {

// Up to a delta of 10 the time is proportional, so 5 takes half of 0.2 s. Above it the results
// follow 0.2 + 0.004 * delta: 50 gives 0.4 and 10.5 gives 0.242, so there is a jump just past 10.
// The sign is ignored, as -20 and 20 show.
TEST(ProgressHelperTest, DurationGrowsWithTheDelta) {
    const struct {
        float delta, seconds;
    } cases[] = {{5, 0.1f}, {10, 0.2f}, {10.5f, 0.242f}, {20, 0.28f}, {50, 0.4f}, {100, 0.6f}, {-20, 0.28f}};
    for (const auto& c : cases)
        EXPECT_NEAR(ProgressHelper::CaculateDuration(c.delta, 10, 20, 0.2f), c.seconds, 1e-5f) << c.delta;
}

TEST(ProgressMotionTest, DefaultCurveMotionJumpsToTheEnd) {
    ProgressCurve curve;
    auto shape = curve.Tween(50);
    // After a hundredth of the time the position is already at the end, which is why a bar with an
    // unedited curve seems to jump.
    EXPECT_NEAR(shape->CalculatePosition(0.01f, 1.0f), 1.0f, 1e-6f);
    ProgressEase ease;
    EXPECT_EQ(ease.ease, Kestrelvane::UniTween::Easing::Type::InQuad);
    // The same 0.4 s that the duration helper gives for a delta of 50.
    EXPECT_NEAR(ease.Tween(50)->CalculateFinishTime(1.0f), 0.4f, 1e-6f);
}

// Builds bars without setting them up, so each test can still change fields before it calls
// Initialized. `bar_` is the bar made last; earlier ones stay in the scene.
class UniProgressBarTest : public ::testing::Test {
protected:
    Platform::Engine engine;
    Platform::FixedStepDriver driver{engine, 0.05};

    RectTransform* MakeRect(const char* name, Platform::Transform* parent, Platform::Vector2 size = {200, 40}) {
        auto* o = Platform::SceneObject::Create(name, parent);
        auto* r = o->AddComponent<RectTransform>();
        r->sizeDelta = size;
        // Filled images, because the FillAmount mode shows its progress through the image's fill.
        o->AddComponent<Platform::Image>()->type = Platform::ImageType::Filled;
        return r;
    }
    UniProgressBar* MakeBar(BarDirections direction, ProgressMode mode, bool delayed) {
        auto* o = Platform::SceneObject::Create("Health");
        o->AddComponent<RectTransform>()->sizeDelta = {200, 40};
        bar_ = o->AddComponent<UniProgressBar>();
        bar_->direction = direction;
        bar_->mode = mode;
        bar_->foregroundBar = MakeRect("Foreground", &o->GetTransform());
        // Sets the flag and the rect together. The tests of mismatched set-ups pass false here and
        // then set one of the two by hand.
        if (delayed) {
            bar_->hasDelayBar = true;
            bar_->delayedBar = MakeRect("Delayed", &o->GetTransform());
        }
        return bar_;
    }
    Vector3 FgScale() const { return bar_->foregroundBar->GetTransform().LocalScale(); }
    Vector3 DelayedScale() const { return bar_->delayedBar->GetTransform().LocalScale(); }

    UniProgressBar* bar_ = nullptr;
};

TEST_F(UniProgressBarTest, IncreaseWithoutADelayedBarEasesTheForegroundInQuad) {
    MakeBar(BarDirections::LeftToRight, ProgressMode::LocalScale, false);
    bar_->Initialized(0, 100);
    EXPECT_FLOAT_EQ(bar_->Current(), 0);
    EXPECT_FLOAT_EQ(FgScale().x, 0);
    // A pivot at the left edge makes the scaled bar grow to the right and not from its middle.
    EXPECT_EQ(bar_->foregroundBar->pivot.x, 0);
    // Current takes the new value in the call itself, while the bar follows over the next frames.
    bar_->Increase(50);
    EXPECT_FLOAT_EQ(bar_->Current(), 50);
    // A delta of 50 takes 0.4 s, eight frames. In-quad puts frame n at 0.5 * (n / 8)^2: the first
    // is 0.5 / 64 = 0.0078125 and the fourth 0.125. The ninth value checks that the bar rests at
    // its target.
    const float expected[] = {0.0078125f, 0.03125f, 0.0703125f, 0.125f, 0.1953125f, 0.28125f, 0.3828125f, 0.5f, 0.5f};
    for (float want : expected) {
        driver.Step();
        EXPECT_NEAR(FgScale().x, want, 1e-5f);
    }
}

TEST_F(UniProgressBarTest, ABurstOfDecreasesMovesTheDelayedBarOnceAfterTheQuietTime) {
    MakeBar(BarDirections::RightToLeft, ProgressMode::LocalScale, true);
    bar_->Initialized(0, 100);
    // This direction empties the bar, so it starts at the maximum.
    ASSERT_FLOAT_EQ(bar_->Current(), 100);
    // The pushes come 50 ms apart, and each one has to restart the wait of the delayed bar. A wait
    // counted from the first push would be 100 ms further on at the check below.
    for (int i = 0; i < 3; ++i) {
        bar_->Decrease(20);
        driver.Step();
    }
    EXPECT_FLOAT_EQ(bar_->Current(), 40);
    // 150 ms after the last push the delayed bar has not moved yet; then it eases down once.
    driver.Step(2);
    EXPECT_FLOAT_EQ(DelayedScale().x, 1.0f);
    // The exact frame of the start is left open, but it must come within five frames. The last
    // full second is enough for the single move down to 40 of 100.
    driver.StepUntil([&] { return DelayedScale().x != 1.0f; }, 5);
    float first = DelayedScale().x;
    EXPECT_LT(first, 1.0f);
    driver.Step(20);
    EXPECT_NEAR(FgScale().x, 0.4f, 1e-5f);
    EXPECT_NEAR(DelayedScale().x, 0.4f, 1e-5f);
}

TEST_F(UniProgressBarTest, DidPushesMoveTheDelayedBarFirstAndTheForegroundAfterItsQuiet) {
    MakeBar(BarDirections::LeftToRight, ProgressMode::LocalScale, true);
    bar_->Initialized(0, 100);
    // An increase reverses the roles: here the delayed bar leads and the foreground waits. Two of
    // four frames are half the time, so in-quad gives 0.1 * 0.25 = 0.025.
    bar_->Increase(10);  // 0.2 s
    EXPECT_FLOAT_EQ(bar_->Current(), 10);
    driver.Step(2);
    EXPECT_NEAR(DelayedScale().x, 0.025f, 1e-5f);
    EXPECT_FLOAT_EQ(FgScale().x, 0.0f);
    // At 0.7 s in all, the lead move, the quiet time and the foreground's own move are over and
    // both bars agree.
    driver.Step(12);
    EXPECT_NEAR(DelayedScale().x, 0.1f, 1e-5f);
    EXPECT_NEAR(FgScale().x, 0.1f, 1e-5f);
}

TEST_F(UniProgressBarTest, ANewMoveReplacesTheOneRunningOnTheBar) {
    MakeBar(BarDirections::LeftToRight, ProgressMode::LocalScale, false);
    bar_->Initialized(0, 100);
    bar_->Increase(100);  // 0.6 s
    // Two of twelve frames leave the bar at about 1/36, far behind Current. The next move
    // therefore still goes up, from there to 0.9, although it comes from a decrease.
    driver.Step(2);
    bar_->Decrease(10);  // 0.2 s from where the bar is now
    // Twenty frames outlast both moves. Had the first one kept running, it would have ended later
    // and left the bar at 1.
    driver.Step(20);
    EXPECT_FLOAT_EQ(bar_->Current(), 90);
    EXPECT_NEAR(FgScale().x, 0.9f, 1e-5f);
}

TEST_F(UniProgressBarTest, GuardsKeepCurrentWithinTheLimits) {
    MakeBar(BarDirections::LeftToRight, ProgressMode::LocalScale, false);
    bar_->Initialized(10, 100);
    // Written straight to the field, which sets the value without a push and so without a move.
    bar_->current = 90;
    // 90 + 30 would be 120 and stops at the maximum of 100. Below, 20 - 30 would be -10 and stops
    // at the minimum of 10. A guarded push at a limit changes nothing.
    bar_->IncreaseGuard(30);
    EXPECT_FLOAT_EQ(bar_->Current(), 100);
    bar_->IncreaseGuard(30);
    EXPECT_FLOAT_EQ(bar_->Current(), 100);
    bar_->current = 20;
    bar_->DecreaseGuard(30);
    EXPECT_FLOAT_EQ(bar_->Current(), 10);
    bar_->DecreaseGuard(5);
    EXPECT_FLOAT_EQ(bar_->Current(), 10);
    // The unguarded operations go past the limits, and the bar shows it.
    bar_->Decrease(20);
    EXPECT_FLOAT_EQ(bar_->Current(), -10);
    driver.Step(20);
    // -10 over the maximum of 100 gives -0.1: the fraction is taken of the maximum and not of the
    // span from 10 to 100.
    EXPECT_NEAR(FgScale().x, -0.1f, 1e-5f);
}

// The expected look of both bars straight after set-up, before any push. A fill of -1 means that
// the fill is not compared.
struct StartCase {
    ProgressMode mode;
    BarDirections direction;
    float current;
    Vector3 scale;
    Platform::Vector2 pivot;
    float fill;  // FillAmount mode only
    Vector3 position;  // Position mode only
};

TEST_F(UniProgressBarTest, StartStateFollowsModeAndDirectionOnBothBars) {
    using M = ProgressMode;
    using D = BarDirections;
    // LeftToRight and DownToUp start empty at the minimum, the other two full at the maximum.
    // Empty means 0 even though the minimum is 10 of 100. LocalScale moves the pivot to 0 on its
    // axis, while the other modes leave it centred. An empty Position bar is shifted by its whole
    // size, -200 across or -40 down.
    const StartCase cases[] = {
        {M::LocalScale, D::LeftToRight, 10, {0, 1, 0}, {0, 0.5f}, -1, {}},
        {M::LocalScale, D::RightToLeft, 100, {1, 1, 1}, {0, 0.5f}, -1, {}},
        {M::LocalScale, D::UpToDown, 100, {1, 1, 1}, {0.5f, 0}, -1, {}},
        {M::LocalScale, D::DownToUp, 10, {1, 0, 0}, {0.5f, 0}, -1, {}},
        {M::FillAmount, D::LeftToRight, 10, {1, 1, 1}, {0.5f, 0.5f}, 0, {}},
        {M::FillAmount, D::RightToLeft, 100, {1, 1, 1}, {0.5f, 0.5f}, 1, {}},
        {M::FillAmount, D::UpToDown, 100, {1, 1, 1}, {0.5f, 0.5f}, 1, {}},
        {M::FillAmount, D::DownToUp, 10, {1, 1, 1}, {0.5f, 0.5f}, 0, {}},
        {M::Position, D::LeftToRight, 10, {1, 1, 0}, {0.5f, 0.5f}, -1, {-200, 0, 0}},
        {M::Position, D::DownToUp, 10, {1, 1, 0}, {0.5f, 0.5f}, -1, {0, -40, 0}},
        {M::Position, D::RightToLeft, 100, {1, 1, 0}, {0.5f, 0.5f}, -1, {0, 0, 0}},
        {M::Position, D::UpToDown, 100, {1, 1, 0}, {0.5f, 0.5f}, -1, {0, 0, 0}},
    };
    for (const StartCase& c : cases) {
        MakeBar(c.direction, c.mode, true);
        bar_->Initialized(10, 100);
        // Mode and direction as two digits, so a failure names its row.
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.direction));
        EXPECT_FLOAT_EQ(bar_->Current(), c.current);
        // No push has been made, so the delayed bar must look exactly like the foreground.
        for (RectTransform* r : {bar_->foregroundBar.Get(), bar_->delayedBar.Get()}) {
            Vector3 s = r->GetTransform().LocalScale();
            EXPECT_EQ(s.x, c.scale.x);
            EXPECT_EQ(s.y, c.scale.y);
            EXPECT_EQ(s.z, c.scale.z);
            EXPECT_EQ(r->pivot.x, c.pivot.x);
            EXPECT_EQ(r->pivot.y, c.pivot.y);
            if (c.fill >= 0) {
                EXPECT_EQ(r->GetComponent<Platform::Image>()->FillAmount(), c.fill);
            }
            if (c.mode == M::Position) {
                Vector3 p = r->GetTransform().LocalPosition();
                EXPECT_EQ(p.x, c.position.x);
                EXPECT_EQ(p.y, c.position.y);
            }
        }
    }
}

TEST_F(UniProgressBarTest, FillAndPositionModesMoveToTheirTargets) {
    MakeBar(BarDirections::LeftToRight, ProgressMode::Position, false);
    bar_->Initialized(0, 100);
    bar_->Increase(50);
    // Ten frames are 0.5 s, enough for the 0.4 s of this move and the 0.3 s of the one below.
    driver.Step(10);
    // Halfway from -200, one full width to the left, to 0.
    EXPECT_NEAR(bar_->foregroundBar->GetTransform().LocalPosition().x, -100.0f, 1e-4f);

    MakeBar(BarDirections::DownToUp, ProgressMode::FillAmount, false);
    bar_->Initialized(0, 100);
    bar_->Increase(25);
    driver.Step(10);
    EXPECT_NEAR(bar_->foregroundBar->GetComponent<Platform::Image>()->FillAmount(), 0.25f, 1e-5f);
}

TEST_F(UniProgressBarTest, EveryModeAndDirectionMovesBothBarsOnItsAxis) {
    using M = ProgressMode;
    using D = BarDirections;
    // Filling bars take Increase(50), emptying ones Decrease(25). `want` is the (x, y) scale or
    // position both bars end at, or the fill amount in x; the delayed bar is smaller, but a
    // sliding bar moves by the foreground's size.
    const struct {
        M mode;
        D direction;
        Platform::Vector2 want;
    } cases[] = {
        {M::LocalScale, D::LeftToRight, {0.5f, 1}},   {M::LocalScale, D::RightToLeft, {0.75f, 1}},
        {M::LocalScale, D::UpToDown, {1, 0.75f}},     {M::LocalScale, D::DownToUp, {1, 0.5f}},
        {M::FillAmount, D::LeftToRight, {0.5f, 0}},   {M::FillAmount, D::RightToLeft, {0.75f, 0}},
        {M::FillAmount, D::UpToDown, {0.75f, 0}},     {M::FillAmount, D::DownToUp, {0.5f, 0}},
        {M::Position, D::LeftToRight, {-100, 0}},     {M::Position, D::RightToLeft, {-50, 0}},
        {M::Position, D::UpToDown, {0, -10}},         {M::Position, D::DownToUp, {0, -20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.direction));
        MakeBar(c.direction, c.mode, true);
        // Much smaller than the 200x40 foreground, and set before Initialized. If the delayed bar
        // slid by its own width, half way would be -25 and not the expected -100.
        bar_->delayedBar->sizeDelta = {50, 10};
        bar_->Initialized(0, 100);
        // Filling directions start at the minimum and the others at the maximum, so each is pushed
        // away from the end it starts at.
        bool filling = c.direction == D::LeftToRight || c.direction == D::DownToUp;
        if (filling) bar_->Increase(50);
        else bar_->Decrease(25);
        // 1.5 s covers the first bar's move, the quiet time and the second bar's move in either
        // order.
        driver.Step(30);
        EXPECT_FLOAT_EQ(bar_->Current(), filling ? 50 : 75);
        for (RectTransform* r : {bar_->foregroundBar.Get(), bar_->delayedBar.Get()}) {
            SCOPED_TRACE(r->GetSceneObject().Name());
            Platform::Transform& t = r->GetTransform();
            if (c.mode == M::FillAmount) {
                EXPECT_NEAR(r->GetComponent<Platform::Image>()->FillAmount(), c.want.x, 1e-5f);
                // In this mode `want` holds a fill in x and nothing in y, so the vector comparison
                // below does not apply.
                continue;
            }
            Vector3 got = c.mode == M::LocalScale ? t.LocalScale() : t.LocalPosition();
            EXPECT_NEAR(got.x, c.want.x, 1e-4f);
            EXPECT_NEAR(got.y, c.want.y, 1e-4f);
        }
    }
}

TEST_F(UniProgressBarTest, ResetMakesAFreshSubjectAndTheOldOneReachesNobody) {
    MakeBar(BarDirections::LeftToRight, ProgressMode::LocalScale, false);
    bar_->Initialized(0, 100);
    // Both objects are held on to, so that the reset can be shown to make new ones and the old
    // subject can still be pushed.
    auto old = bar_->Progress();
    auto oldMode = bar_->Mode();
    bar_->Increase(40);
    driver.Step(10);
    bar_->Initialized(0, 50);  // already set up: nothing
    // The second set-up asked for a maximum of 50, which an initialized bar ignores; changing the
    // limits takes a reset.
    EXPECT_EQ(bar_->Max(), 100);
    bar_->ResetProgress();
    EXPECT_NE(bar_->Progress(), old);
    EXPECT_NE(bar_->Mode(), oldMode);
    EXPECT_FLOAT_EQ(bar_->Current(), 0);
    EXPECT_FLOAT_EQ(FgScale().x, 0);
    // This subject no longer feeds the bar. If the reset had left the subscription in place,
    // Current would become 30.
    ReactiveExtras::TenseObserverExtensions::Do(*old, 30.0f);
    driver.Step(10);
    EXPECT_FLOAT_EQ(bar_->Current(), 0);
    EXPECT_FLOAT_EQ(FgScale().x, 0);
    bar_->ResetProgress(0, 20);
    bar_->Increase(10);
    driver.Step(10);
    // 10 of the new maximum of 20, which shows that the limits given to the reset are used.
    EXPECT_NEAR(FgScale().x, 0.5f, 1e-5f);
}

TEST_F(UniProgressBarTest, MotionsOfTheWrongClassAreReplacedAndTheRightOnesKept) {
    MakeBar(BarDirections::LeftToRight, ProgressMode::LocalScale, true);
    auto authored = std::make_shared<ProgressCurve>();
    authored->duration = 1.0f;
    bar_->curveForegroundBar = true;
    bar_->_foregroundMotion = authored;
    bar_->curveDelayBar = true;  // the held ease is replaced by a default curve
    bar_->Initialized(0, 100);
    // Compares the pointers: a motion of the right class is kept as it is, settings included, and
    // not copied or rebuilt.
    EXPECT_EQ(bar_->MotionForegroundBar(), authored);
    EXPECT_NE(dynamic_cast<ProgressCurve*>(bar_->MotionDelayedBar().get()), nullptr);
    EXPECT_NE(dynamic_cast<ProgressScale*>(bar_->Mode().get()), nullptr);

    MakeBar(BarDirections::LeftToRight, ProgressMode::LocalScale, false);
    // A delayed rect without the flag. The bar warns with its object's name, makes no motion for
    // the rect and leaves it at scale 1.
    bar_->delayedBar = MakeRect("Stray", nullptr);
    Platform::LogRecorder log;
    bar_->Initialized(0, 100);
    EXPECT_EQ(bar_->MotionDelayedBar(), nullptr);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Health"));
    bar_->Increase(20);
    driver.Step(10);
    EXPECT_FLOAT_EQ(bar_->delayedBar->GetTransform().LocalScale().x, 1.0f);  // left alone
    EXPECT_NEAR(FgScale().x, 0.2f, 1e-5f);
}

TEST_F(UniProgressBarTest, HasDelayBarWithoutADelayedBarActsAsNoDelayedBar) {
    MakeBar(BarDirections::LeftToRight, ProgressMode::LocalScale, false);
    // The opposite mismatch: the flag without a rect. The increase has to drive the foreground
    // directly, as there is no delayed bar to lead it.
    bar_->hasDelayBar = true;
    Platform::LogRecorder log;
    bar_->Initialized(0, 100);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1u);
    bar_->Increase(20);
    EXPECT_FLOAT_EQ(bar_->Current(), 20);
    // Half a second covers the 0.28 s of a 20 point move.
    driver.Step(10);
    EXPECT_NEAR(FgScale().x, 0.2f, 1e-5f);
}

TEST_F(UniProgressBarTest, RefusedSetUpsAndEarlyPushesLogOneErrorAndChangeNothing) {
    MakeBar(BarDirections::LeftToRight, ProgressMode::LocalScale, false);
    // One recorder for the whole test, so the expected error counts add up from 1 to 4.
    Platform::LogRecorder log;
    // A push before set-up has no subject to go to; it logs an error that names the object.
    bar_->Increase(10);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Health"));
    // Limits with no span between them are refused, and the bar stays uninitialized so that a
    // later set-up can still succeed.
    bar_->Initialized(0, 0);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 2u);
    EXPECT_FALSE(bar_->IsInitialized());
    // A value that matches none of the modes used in these tests.
    bar_->mode = static_cast<ProgressMode>(7);
    bar_->Initialized(0, 100);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 3u);
    EXPECT_FALSE(bar_->IsInitialized());
    // The refusal must leave nothing half made: there is no subject, Current is still 0 and the
    // foreground has its original scale.
    EXPECT_EQ(bar_->Progress(), nullptr);
    EXPECT_FLOAT_EQ(bar_->Current(), 0);
    EXPECT_EQ(FgScale().x, 1.0f);

    // A refused reset keeps the working bar.
    bar_->mode = ProgressMode::LocalScale;
    bar_->Initialized(0, 100);
    // The limits have to be checked before anything is torn down, because the old subject and
    // limits must go on working for the increase below.
    bar_->ResetProgress(0, 0);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 4u);
    EXPECT_TRUE(bar_->IsInitialized());
    bar_->Increase(10);
    EXPECT_FLOAT_EQ(bar_->Current(), 10);
}

TEST_F(UniProgressBarTest, DestroyingTheBarEndsItsSubscriptionsAndMoves) {
    MakeBar(BarDirections::LeftToRight, ProgressMode::LocalScale, true);
    bar_->Initialized(0, 100);
    // Leaves the foreground's move running and the delayed bar waiting when the object is
    // destroyed.
    bar_->Decrease(10);
    // The test's own reference keeps the subject alive beyond the bar, so it can be pushed when
    // its former listener is gone.
    auto subject = bar_->Progress();
    Platform::Destroy(&bar_->GetSceneObject());
    driver.Step(20);
    // Nothing is asserted: the test passes if neither this push nor the remaining frames reach
    // into the destroyed bar. `bar_` itself is not used after the destruction.
    ReactiveExtras::TenseObserverExtensions::Do(*subject, 30.0f);
    driver.Step(20);
}

}  // namespace
