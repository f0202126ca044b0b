// Values per frame of tweens, loops and sequences on the fixed-step driver.
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Timers.h"

#include <cmath>
#include <limits>

using namespace Platform;

using Floats = std::vector<float>;

// Checks tweens, loops and sequences frame by frame: a test sets up its motion, steps the driver,
// and compares what the setters wrote or the frame number in which a callback ran. Frames last
// 0.25 s unless a test changes the delta or the time scale, so a one-second move takes four frames
// and its values can be worked out by hand. Setters write into locals captured by reference, which
// are read after each step. Where such a local starts at -1, a -1 in the results means the setter
// has not run yet.
TEST_F(TweenTest, OneSecondTweenAtQuarterSecondFramesPerEase) {
    struct Case {
        const char* name;
        // With setEase false the tween keeps the ease it was created with. Its expected row shows
        // that curve: 4.375 at a quarter of the way is 10 * (1 - 0.75 * 0.75), a quadratic
        // ease-out.
        bool setEase;
        Ease ease;
        Floats expected;
    } cases[] = {
        {"default", false, Ease::Linear, {4.375f, 7.5f, 9.375f, 10, 10}},
        {"Linear", true, Ease::Linear, {2.5f, 5, 7.5f, 10, 10}},
        {"InQuad", true, Ease::InQuad, {0.625f, 2.5f, 5.625f, 10, 10}},
        // Overshooting eases pass the end inside the move and still end on it.
        {"OutBack", true, Ease::OutBack, {Easing::Evaluate(Ease::OutBack, 0.25f) * 10, Easing::Evaluate(Ease::OutBack, 0.5f) * 10,
                                          Easing::Evaluate(Ease::OutBack, 0.75f) * 10, 10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        float value = -1;
        int completions = 0;
        Tween t = Tweens::Float(0, 10, 1, [&](float v) { value = v; }).OnComplete([&] { ++completions; });
        if (c.setEase) t.SetEase(c.ease);
        const Floats got = Record(5, value);
        for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.expected[i]) << "frame " << i + 1;
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
    }
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsThereAndEndsItsDurationLater) {
    float value = -1;
    std::uint64_t madeIn = 0, completedIn = 0;
    // The timer comes due at 0.5 s, in frame 2. The tween made there writes its start value 0 in
    // that same frame but gains no time from it, so its second runs over frames 3 to 6.
    Timers::After(0.5f, [&] {
        madeIn = engine.FrameCount();
        Tweens::Float(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).OnComplete([&] {
            completedIn = engine.FrameCount();
        });
    });
    const Floats got = Record(7, value);
    EXPECT_EQ(madeIn, 2u);
    EXPECT_FLOATS(got, (Floats{-1, 0, 0.25f, 0.5f, 0.75f, 1, 1}));
    EXPECT_EQ(completedIn, 6u);
}

TEST_F(TweenTest, AtSixtyFramesASecondTheLoadingBarFillsOnFrameNinety) {
    driver.SetDelta(1.0 / 60.0);
    float percent = 0, fill = 0;
    std::uint64_t full = 0;
    Tweens::Float(0, 100, 1.5f, [&](float v) { percent = std::trunc(v); });
    Tweens::Float(0, 1, 1.5f, [&](float v) { fill = v; }).OnComplete([&] { full = engine.FrameCount(); });
    // 1.5 s is 90 frames here. At frame 89 the eased fill is about 0.9999, so the truncated
    // percentage is still 99.
    driver.Step(89);
    EXPECT_LT(fill, 1);
    EXPECT_LT(percent, 100);
    driver.Step();
    EXPECT_EQ(full, 90u);
    EXPECT_EQ(fill, 1);
    EXPECT_EQ(percent, 100);
}

TEST_F(TweenTest, DelayPassesFirstAndTheStartIsReadWhenItEnds) {
    SceneObject* o = SceneObject::Create("pin");
    Transform& tr = o->GetTransform();
    Tweens::MoveLocalX(tr, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    driver.Step();
    tr.SetLocalPosition({2, 7, 0});  // moved during the delay: the tween starts from here
    // The delay ends in frame 2, which writes x = 2. The remaining 8 units then go in steps of 2.
    // A start read at creation would have been 0 and would give 2.5 after the first quarter.
    const Floats got = Record<float>(6, [&] { return tr.LocalPosition().x; });
    EXPECT_FLOATS(got, (Floats{2, 4, 6, 8, 10, 10}));
    EXPECT_EQ(tr.LocalPosition().y, 7);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    float restart = -1, yoyo = -1;
    int restartDone = 0;
    // The count is the total number of passes. Frame 4 is both the end of the first pass and the
    // beginning of the second, and the beginning wins: 0, not 1. The end value 1 shows in frame 8,
    // together with the completion.
    Tweens::Float(0, 1, 1, [&](float v) { restart = v; }).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++restartDone; });
    // A yoyo turns round at the end, so frame 4 shows 1 here. A count of -1 keeps the tween active
    // without end, hence the infinite full duration.
    Tween endless = Tweens::Float(0, 1, 1, [&](float v) { yoyo = v; }).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    Floats r, y;
    for (int i = 0; i < 10; ++i) {
        driver.Step();
        r.push_back(restart);
        y.push_back(yoyo);
    }
    EXPECT_FLOATS(r, (Floats{0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1, 1, 1}));
    EXPECT_EQ(restartDone, 1);
    EXPECT_FLOATS(y, (Floats{0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f}));
    EXPECT_TRUE(endless.IsActive());
    EXPECT_FLOAT_EQ(endless.Duration(true), std::numeric_limits<float>::infinity());
}

TEST_F(TweenTest, EndlessLoopPausesPlaysAndRestartsFromItsBeginning) {
    SceneObject* icon = SceneObject::Create("iconUp");
    Transform& tr = icon->GetTransform();
    tr.SetLocalPosition({0, 100, 0});
    // The move covers 15 units, 3.75 a frame. After the pause it goes on from 107.5, turns at 115
    // and is on its way back when it is restarted.
    Tween loop = Tweens::MoveLocalY(tr, 115, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
    auto y = [&] { return tr.LocalPosition().y; };
    EXPECT_FLOATS(Record<float>(2, y), (Floats{103.75f, 107.5f}));
    loop.Pause();
    EXPECT_TRUE(loop.IsPaused());
    EXPECT_FLOATS(Record<float>(2, y), (Floats{107.5f, 107.5f}));
    loop.Play();
    EXPECT_FLOATS(Record<float>(3, y), (Floats{111.25f, 115, 111.25f}));
    loop.Restart();
    EXPECT_EQ(y(), 100);  // back at once, and from its first start value
    EXPECT_FLOATS(Record<float>(2, y), (Floats{103.75f, 107.5f}));
}

TEST_F(TweenTest, SequenceAppendJoinIntervalAndCallback) {
    float a = -1, b = -1, c = -1;
    std::vector<std::pair<std::string, std::uint64_t>> events;
    auto note = [&](const char* what) { events.emplace_back(what, engine.FrameCount()); };
    Sequence s = Tweens::NewSequence();
    // Join starts b together with a, and the interval waits for the longer of them. So the
    // callback stands at 0.75 s and c runs from 0.75 to 1.25 s.
    s.Append(Tweens::Float(0, 1, 0.5f, [&](float v) { a = v; }).SetEase(Ease::Linear).OnComplete([&] { note("a"); }))
        .Join(Tweens::Float(0, 10, 0.25f, [&](float v) { b = v; }).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback([&] { note("callback"); })
        // c's start is read when the timeline reaches it, from whatever b left.
        .Append(Tweens::To<float>([&] { return b; }, [&](float v) { c = v; }, 0.0f, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { note("sequence"); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    EXPECT_EQ(Tweens::ActiveCount(), 1u);  // the nested tweens are the sequence's
    Floats as, bs, cs;
    for (int i = 0; i < 6; ++i) {
        driver.Step();
        as.push_back(a);
        bs.push_back(b);
        cs.push_back(c);
    }
    EXPECT_FLOATS(as, (Floats{0.5f, 1, 1, 1, 1, 1}));
    EXPECT_FLOATS(bs, (Floats{10, 10, 10, 10, 10, 10}));
    // c stays untouched until frame 3, where it shows the 10 left by b. A start read while the
    // sequence was being built would have been -1.
    EXPECT_FLOATS(cs, (Floats{-1, -1, 10, 5, 0, 0}));
    EXPECT_EQ(events, (std::vector<std::pair<std::string, std::uint64_t>>{{"a", 2}, {"callback", 3}, {"sequence", 5}}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, DelaySequencesAreTimersOnTweenTime) {
    std::vector<std::uint64_t> fired;
    Tweens::Delay(0.75f, [&] { fired.push_back(engine.FrameCount()); });
    Tweens::Delay(0, [&] { fired.push_back(100 + engine.FrameCount()); });
    // Each red tint starts its own delay; the first to end restores white.
    Tweens::Delay(1.0f).OnComplete([&] { fired.push_back(200 + engine.FrameCount()); });
    // At half speed a frame is worth 0.125 s, so 0.75 s ends in frame 6 and 1 s in frame 8. The
    // zero delay fires in frame 1, not inside the call that made it. The added 100 and 200 tell
    // the delays apart.
    engine.SetTimeScale(0.5f);
    driver.Step(8);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{101, 6, 208}));
}

TEST_F(TweenTest, ScaledAndUnscaledTime) {
    float scaled = -1, unscaled = -1;
    Tweens::Float(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Float(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUnscaledTime();
    engine.SetTimeScale(0);
    driver.Step(2);
    // At scale 0 the setter still runs: it replaces the -1 with the start value and gets no
    // further.
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 0.5f);
    engine.SetTimeScale(2);
    driver.Step();
    EXPECT_EQ(scaled, 0.5f);
    EXPECT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, TwoTweensOnOnePropertyApplyInCreationOrderAndEndOnTheirOwn) {
    SceneObject* pin = SceneObject::Create("pin");
    Transform& body = pin->GetTransform();
    std::vector<std::string> ends;
    auto x = [&] { return body.LocalPosition().x; };

    // A later, shorter move wins while it runs; the earlier one then carries the body on.
    Tweens::MoveLocalX(body, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ends.push_back("out"); });
    Tweens::MoveLocalX(body, 20, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ends.push_back("bounce"); });
    // In frame 1 the first tween writes 2.5 before the second reads its start, so x is 2.5 + 17.5
    // / 2 = 11.25. The first keeps counting underneath and shows 7.5 once the second has ended.
    EXPECT_FLOATS(Record<float>(4, x), (Floats{11.25f, 20, 7.5f, 10}));
    EXPECT_EQ(ends, (std::vector<std::string>{"bounce", "out"}));

    // A later move that outlasts the earlier one: both end, each at its own time.
    ends.clear();
    body.SetLocalPosition({0, 0, 0});
    Tweens::MoveLocalX(body, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ends.push_back("first"); });
    driver.Step(2);
    Tweens::MoveLocalX(body, 0, 0.75f).SetEase(Ease::Linear).OnComplete([&] { ends.push_back("second"); });
    // The second tween starts from the 7.5 just written by the first and loses a third of it each
    // frame. In the middle frame the first writes 10 and completes, then the second overwrites x
    // with 2.5.
    EXPECT_FLOATS(Record<float>(3, x), (Floats{5, 2.5f, 0}));
    EXPECT_EQ(ends, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenTest, TransformShortcutsMoveOnlyTheirAxes) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform().SetLocalPosition({100, 0, 0});
    SceneObject* child = SceneObject::Create("coin", &parent->GetTransform());
    Transform& tr = child->GetTransform();
    Tweens::MoveX(tr, 110, 0.5f).SetEase(Ease::Linear);
    Tweens::MoveLocalY(tr, -4, 0.5f).SetEase(Ease::Linear);
    Tweens::ScaleLocal(tr, 0.0f, 0.5f).SetEase(Ease::Linear);
    driver.Step();
    EXPECT_FLOAT_EQ(tr.Position().x, 105);
    EXPECT_FLOAT_EQ(tr.LocalPosition().y, -2);
    EXPECT_FLOAT_EQ(tr.LocalScale().z, 0.5f);
    driver.Step();
    EXPECT_EQ(tr.LocalPosition(), (Vector3{10, -4, 0}));
    EXPECT_EQ(tr.LocalScale(), (Vector3{0, 0, 0}));
    // Both moves finish in one frame, in creation order. The child is placed while its parent
    // still stands at x 100, and the parent then carries it away from its world target.
    Tweens::Move(tr, {0, 0, 0}, 0.25f);
    Tweens::MoveLocal(parent->GetTransform(), {0, 5, 0}, 0.25f);
    driver.Step(2);
    EXPECT_EQ(parent->GetTransform().Position(), (Vector3{0, 5, 0}));
    EXPECT_EQ(tr.LocalPosition(), (Vector3{-100, 0, 0}));  // its world target, reached under the old parent pose
}

TEST_F(TweenTest, IntTweensRoundEachStep) {
    std::vector<int> shown, wide;
    Tweens::Int(10, 13, 1, [&](int v) { shown.push_back(v); }).SetEase(Ease::Linear);
    // The whole range of int: the difference does not fit an int and must not overflow.
    Tweens::Int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1, [&](int v) { wide.push_back(v); })
        .SetEase(Ease::Linear);
    driver.Step(5);
    EXPECT_EQ(shown, (std::vector<int>{11, 12, 12, 13}));  // 10.75, 11.5, 12.25, 13
    ASSERT_EQ(wide.size(), 4u);
    EXPECT_EQ(wide[1], -1);  // -0.5, halves away from zero
    EXPECT_EQ(wide[3], std::numeric_limits<int>::max());
}

TEST_F(TweenTest, GenericTweensCoverVectorsAndColours) {
    // The shape a UI shortcut takes: a property of a component, with the component as target.
    auto* holder = SceneObject::Create("bg")->AddComponent<Component>();
    Color tint{1, 1, 1, 0};
    Vector2 size{0, 0};
    Tweens::To<Color>([&] { return tint; }, [&](Color c) { tint = c; }, Color{0, 0.5f, 1, 1}, 0.5f)
        .SetEase(Ease::Linear)
        .SetTarget(holder);
    Tweens::To<Vector2>([&] { return size; }, [&](Vector2 v) { size = v; }, Vector2{4, -8}, 0.5f).SetEase(Ease::Linear);
    driver.Step();
    EXPECT_FLOAT_EQ(tint.r, 0.5f);
    EXPECT_FLOAT_EQ(tint.g, 0.75f);
    EXPECT_FLOAT_EQ(tint.a, 0.5f);
    EXPECT_FLOAT_EQ(size.y, -4);
    driver.Step();
    EXPECT_EQ(tint, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(size, (Vector2{4, -8}));
}

TEST_F(TweenTest, SequencesLoopAndRestartWithTheirCallbacks) {
    float v = -1;
    int calls = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Float(0, 1, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [&] { ++calls; })
        .SetLoops(2, LoopType::Yoyo);
    // Forward, then backward (callbacks run on forward passes only).
    EXPECT_FLOATS(Record(4, v), (Floats{0.5f, 1, 0.5f, 0}));
    // Frame 1 passes the callback going forward. Frame 3 passes it again going back, and the count
    // stays at 1.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(s.IsActive());

    // A frame that lands on a cycle's end still runs what stands there.
    std::vector<std::uint64_t> ends;
    Sequence looped = Tweens::NewSequence();
    looped.Append(Tweens::Float(0, 1, 0.5f, [&](float x) { v = x; }).OnComplete([&] { ends.push_back(100 + engine.FrameCount()); }))
        .AppendCallback([&] { ends.push_back(engine.FrameCount()); })
        .SetLoops(2);
    EXPECT_FLOATS(Record(4, v), (Floats{0.75f, 0, 0.75f, 1}));
    // Four frames have already gone by, so the passes end in frames 6 and 8. The nested
    // completion, marked by 100, runs before the callback appended after it.
    EXPECT_EQ(ends, (std::vector<std::uint64_t>{106, 6, 108, 8}));

    Sequence r = Tweens::NewSequence();
    r.Append(Tweens::Float(0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear)).InsertCallback(0.25f, [&] { ++calls; });
    driver.Step(2);
    EXPECT_EQ(calls, 2);
    // Restart writes the start value within the call and arms the callback again, so the count
    // goes from 2 to 3.
    r.Restart();
    EXPECT_EQ(v, 0);
    EXPECT_FLOATS(Record(4, v), (Floats{0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(calls, 3);
}
