// Kill, targets, awaiting, and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TweenFixture.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Task.h"

using namespace Platform;

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform& a = SceneObject::Create("a")->GetTransform();
    Transform& b = SceneObject::Create("b")->GetTransform();
    int completions = 0;
    Tweens::MoveLocalX(a, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tweens::ScaleLocal(a, 2.0f, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween other = Tweens::MoveLocalX(b, 10, 1).SetEase(Ease::Linear);
    Sequence byRope = Tweens::Delay(1, [&] { ++completions; }).SetTarget(&b);
    driver.Step();

    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_EQ(Tweens::Kill(&a), 0);
    driver.Step();
    EXPECT_FLOAT_EQ(a.LocalPosition().x, 2.5f);  // stopped where it was
    EXPECT_FLOAT_EQ(b.LocalPosition().x, 5);
    EXPECT_EQ(completions, 0);

    // Killing with completion jumps to the end and runs the callbacks.
    EXPECT_EQ(Tweens::Kill(&b, true), 2);
    EXPECT_EQ(b.LocalPosition().x, 10);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(byRope.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweenSilently) {
    SceneObject* rope = SceneObject::Create("rope");
    Transform& tr = rope->GetTransform();
    int completions = 0, steps = 0;
    Tween move = Tweens::MoveLocalX(tr, 10, 1).OnComplete([&] { ++completions; }).OnStep([&] { ++steps; });
    // A tween whose setter would touch freed memory if it ran on: the target protects it.
    auto* raw = rope->AddComponent<Component>();
    Tween alpha = Tweens::To<float>([] { return 1.0f; }, [&](float) { (void)raw->Name(); ++steps; }, 0.0f, 1)
                      .SetTarget(raw)
                      .OnComplete([&] { ++completions; });
    // In a sequence, a nested tween on the dead target stops; the rest of the timeline runs.
    float timer = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::ScaleLocal(tr, 0.0f, 0.5f)).Join(Tweens::Float(0, 1, 1, [&](float v) { timer = v; }).SetEase(Ease::Linear));
    Task<> awaited = move.ToTask();
    driver.Step();
    const int stepsBefore = steps;
    Destroy(rope);
    driver.Step(5);
    EXPECT_EQ(steps, stepsBefore);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(alpha.IsActive());
    EXPECT_TRUE(awaited.IsCompleted());
    EXPECT_FALSE(awaited.IsCanceled());
    EXPECT_EQ(timer, 1);
    EXPECT_FALSE(s.IsActive());
}

namespace {

Task<> AwaitMove(Tween t, CancellationToken token, std::vector<std::string>& log) {
    try {
        co_await t.ToTask(token);
        log.push_back("ended at " + std::to_string(Engine::Require().FrameCount()));
    } catch (const OperationCanceledError&) {
        log.push_back("cancelled at " + std::to_string(Engine::Require().FrameCount()));
    }
}

Task<> AwaitDirectly(Tween t, bool& done) {
    co_await t;
    done = true;
}

}  // namespace

TEST_F(TweenTest, AwaitingATweenWithCancellation) {
    Transform& body = SceneObject::Create("pin")->GetTransform();
    std::vector<std::string> log;

    Tween first = Tweens::MoveLocalX(body, 10, 1);
    Task<> t1 = AwaitMove(first, {}, log);
    bool direct = false;
    Task<> t2 = AwaitDirectly(first, direct);
    driver.Step(4);
    EXPECT_EQ(log, (std::vector<std::string>{"ended at 4"}));
    EXPECT_TRUE(direct);

    // Cancelling kills the tween where it is and cancels the await.
    CancellationTokenSource cts;
    Tween second = Tweens::MoveLocalX(body, 0, 1).SetEase(Ease::Linear);
    Task<> t3 = AwaitMove(second, cts.Token(), log);
    driver.Step();
    cts.Cancel();
    driver.Step();
    EXPECT_FALSE(second.IsActive());
    EXPECT_FLOAT_EQ(body.LocalPosition().x, 7.5f);
    EXPECT_EQ(log.back(), "cancelled at 5");

    // Killing ends the await normally; a finished tween is awaited at once.
    Tween third = Tweens::MoveLocalX(body, 3, 1);
    Task<> t4 = AwaitMove(third, cts.Token(), log);  // an already cancelled token
    EXPECT_EQ(log.back(), "cancelled at 6");
    EXPECT_FALSE(third.IsActive());
    Tween fourth = Tweens::MoveLocalX(body, 3, 1);
    Task<> t5 = AwaitMove(fourth, {}, log);
    fourth.Kill();
    EXPECT_EQ(log.back(), "ended at 6");
    Task<> t6 = AwaitMove(fourth, {}, log);
    EXPECT_EQ(log.back(), "ended at 6");
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(TweenTest, BadInputRaisesErrorsNamingTheArgument) {
    auto param = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const ArgumentError& e) {
            return e.what();
        } catch (const InvalidOperationError& e) {
            return std::string("invalid: ") + e.what();
        }
        return "accepted";
    };
    auto noop = [](float) {};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_NE(param([&] { Tweens::Float(0, 1, -1, noop); }).find("duration"), std::string::npos);
    EXPECT_NE(param([&] { Tweens::Float(0, 1, nan, noop); }).find("duration"), std::string::npos);
    EXPECT_NE(param([&] { Tweens::Float(0, 1, inf, noop); }).find("duration"), std::string::npos);
    EXPECT_NE(param([&] { Tweens::Float(0, 1, 1, nullptr); }).find("onStep"), std::string::npos);
    EXPECT_NE(param([&] { Tweens::To<float>(std::function<float()>(), noop, 1.0f, 1); }).find("getter"), std::string::npos);
    EXPECT_NE(param([&] { Tweens::Float(0, 1, 1, noop).SetLoops(0); }).find("loops"), std::string::npos);
    EXPECT_NE(param([&] { Tweens::Float(0, 1, 1, noop).SetDelay(-0.5f); }).find("seconds"), std::string::npos);
    EXPECT_NE(param([&] { Tweens::Delay(nan); }).find("seconds"), std::string::npos);
    EXPECT_NE(param([&] { Tweens::NewSequence().Append(Tweens::Float(0, 1, 1, noop).SetLoops(-1)); }).find("endlessly"),
              std::string::npos);
    EXPECT_NE(param([&] { Tweens::NewSequence().Append(Tween()); }).find("tween"), std::string::npos);
    EXPECT_EQ(param([&] { Tweens::NewSequence().Append(Tweens::Delay(1)); }), "accepted");  // sequences nest

    struct Loose : Object {};  // not made by the engine: nothing can watch its life
    Loose loose;
    EXPECT_NE(param([&] { Tweens::Float(0, 1, 1, noop).SetTarget(&loose); }).find("invalid"), std::string::npos);

    Tween inner = Tweens::Float(0, 1, 1, noop);
    Sequence first = Tweens::NewSequence().Append(inner);
    EXPECT_NE(param([&] { Tweens::NewSequence().Append(inner); }).find("not in a sequence"), std::string::npos);
    driver.Step();
    EXPECT_NE(param([&] { first.AppendInterval(1); }).find("already running"), std::string::npos);
    // A nested tween is controlled through its sequence, and its place on the timeline is fixed.
    EXPECT_NE(param([&] { inner.SetDelay(1); }).find("invalid"), std::string::npos);
    EXPECT_NE(param([&] { inner.SetLoops(2); }).find("invalid"), std::string::npos);
    inner.Kill();
    inner.Pause();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(inner.IsNested());
}

TEST_F(TweenTest, FailuresInSettersAndCallbacksAreLoggedAndEndOnlyTheirTween) {
    LogRecorder log;
    int completions = 0, after = 0;
    Tween failing = Tweens::Float(0, 1, 0.5f, [](float v) {
                        if (v > 0.5f) throw std::runtime_error("label gone");
                    }).OnComplete([&] { ++completions; });
    Tween throwing = Tweens::Float(0, 1, 0.25f, [](float) {}).OnComplete([] { throw std::runtime_error("popup gone"); });
    Tweens::Delay(0.5f, [&] { ++after; });
    EXPECT_NO_THROW(driver.Step(2));
    EXPECT_FALSE(failing.IsActive());
    EXPECT_FALSE(throwing.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "label gone"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "popup gone"));
    // The same through Complete().
    Tween later = Tweens::Float(0, 1, 1, [](float v) {
        if (v == 1) throw std::runtime_error("no end");
    });
    EXPECT_NO_THROW(later.Complete());
    EXPECT_FALSE(later.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no end"));
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
    float a = 0, b = 0;
    Tween chained, victim;
    Tweens::Float(0, 1, 0.25f, [&](float v) { a = v; }).OnComplete([&] {
        victim.Kill();
        chained = Tweens::Float(1, 0, 0.25f, [&](float v) { a = v; });
    });
    victim = Tweens::Float(0, 1, 1, [&](float v) { b = v; }).SetEase(Ease::Linear);
    driver.Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // killed before its turn in the same frame
    driver.Step();
    EXPECT_EQ(a, 0);
    EXPECT_FALSE(chained.IsActive());
}

namespace {
// Stands for the input module: a click handler that starts the first tween of the run.
class ClickModule final : public EngineModule {
public:
    std::function<void()> onClick;
    void OnInput() override {
        if (onClick) std::exchange(onClick, nullptr)();
    }
};
class EmptyModule final : public EngineModule {};
}  // namespace

TEST_F(TweenTest, TheFirstTweenMayBeMadeFromAnotherModulesHook) {
    float v = -1;
    engine.AddModule<ClickModule>().onClick = [&] { Tweens::Float(0, 1, 0.5f, [&](float x) { v = x; }).SetEase(Ease::Linear); };
    engine.AddModule<EmptyModule>();  // a module after it, still to be walked when the list grows
    EXPECT_EQ(engine.FindModule<TweenEngine>(), nullptr);
    driver.Step();
    EXPECT_EQ(v, 0);
    driver.Step(2);
    EXPECT_EQ(v, 1);
}

TEST_F(TweenTest, CallbacksHoldingTheirOwnTweenAreReleased) {
    // Under the leak checker: a tween kept alive by its own callbacks must still be freed,
    // whether it ended or was still running at shutdown.
    Tween done = Tweens::Float(0, 1, 0.25f, [](float) {});
    done.OnComplete([done] { (void)done.IsActive(); });
    Tween endless = Tweens::Float(0, 1, 1, [](float) {}).SetLoops(-1);
    endless.OnStep([endless] { (void)endless.IsActive(); });
    Sequence s = Tweens::NewSequence();
    s.AppendCallback([s] { (void)s.IsActive(); }).AppendInterval(5);
    // And a coroutine still awaiting the endless tween when the engine shuts down.
    bool resumed = false;
    Task<> pending = AwaitDirectly(endless, resumed);
    driver.Step(2);
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(done.IsActive());
    EXPECT_TRUE(endless.IsActive());
    EXPECT_TRUE(s.IsActive());
}

TEST(TweenShutdown, AHandleKeptPastTheEngineFindsTheTweenGone) {
    Tween kept;
    Task<> awaited;
    {
        Engine engine;
        FixedStepDriver driver(engine, 0.25);
        kept = Tweens::Float(0, 1, 10, [](float) {});
        awaited = kept.ToTask();
        driver.Step();
        EXPECT_TRUE(kept.IsActive());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.Kill(true);  // nothing left to run: no effect, no crash
    EXPECT_FALSE(awaited.IsCompleted());
}
