// Modules run in each phase by their fixed rank, not in the order a scene first touched them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/animation/SkeletonAnimationSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;

namespace {

// An animation of no length, looped: it completes on every frame.
const char* kBlink = R"({"type": "Platform.SkeletonData", "fields": {
  "skins": [{"name": "blue", "sprite": "Sprites/Fish/Blue.svg"}],
  "animations": [{"name": "blink", "duration": 0}]}})";

enum class First { Tween, Skeleton };

// "<frame>:tween" and "<frame>:skeleton" as the effects of each frame happen.
std::vector<std::string> Effects(First first) {
    // Builds one small scene whose only variable is which of the two modules is touched first,
    // then returns what happened as text, so that two runs can be compared directly.
    TempFolder dir;
    std::filesystem::create_directories(dir / "resources/Skeletons");
    std::ofstream(dir / "resources/Skeletons/Blink.json") << kBlink;
    Engine engine(EngineOptions{.assetsRoot = dir.Path()});
    FixedStepDriver driver(engine, 0.25);
    std::vector<std::string> effects;
    // Reads the frame count when the callback fires, not when it is registered, so entries carry
    // the frame in which the effect happened.
    auto note = [&](const char* what) { effects.push_back(std::to_string(engine.FrameCount()) + ":" + what); };

    // The length of 10 far outlasts the 0.75 s that three steps of 0.25 s cover, so the tween is
    // still running in the last frame.
    auto startTween = [&] { Tweens::Float(0, 1, 10, [&](float) { note("tween"); }); };
    auto startSkeleton = [&] {
        SceneObject* o = SceneObject::Create("Fish");
        auto* anim = o->AddComponent<SkeletonAnimation>();
        anim->SetSkeletonData(engine.GetAssets().Load<SkeletonData>("Skeletons/Blink"));
        anim->SetLoop(true);
        anim->SetAnimationName("blink");
        anim->State().Complete += [&](TrackEntry&) { note("skeleton"); };
    };
    if (first == First::Tween) {
        startTween();
        // Proves that the first start really brought its module into the engine before the second
        // start runs. Without this the two orders might not differ, and the comparison would show
        // nothing.
        EXPECT_NE(engine.FindModule<TweenEngine>(), nullptr);
        startSkeleton();
    } else {
        startSkeleton();
        EXPECT_NE(engine.FindModule<SkeletonAnimationSystem>(), nullptr);
        startTween();
    }
    driver.Step(3);
    return effects;
}

}  // namespace

TEST(ModuleOrder, TweensAndSkeletonsTouchedInEitherOrderTickInTheSameOrder) {
    const std::vector<std::string> tweenFirst = Effects(First::Tween);
    const std::vector<std::string> skeletonFirst = Effects(First::Skeleton);
    // Two empty lists would compare equal and the loop below would not run, so an empty result has
    // to stop the test here.
    ASSERT_FALSE(tweenFirst.empty());
    EXPECT_EQ(tweenFirst, skeletonFirst);
    // Tweens rank before skeletons: within a frame the tween's step comes first.
    for (size_t i = 0; i + 1 < tweenFirst.size(); i += 2) {
        // Entries come in pairs, so even indexes hold the tween and odd ones the skeleton.
        EXPECT_NE(tweenFirst[i].find(":tween"), std::string::npos) << tweenFirst[i];
        EXPECT_NE(tweenFirst[i + 1].find(":skeleton"), std::string::npos) << tweenFirst[i + 1];
    }
}

namespace {
// N is both the number logged and part of the type, which makes the five recorders five distinct
// module types in one engine.
template <int N>
struct RecorderOf final : EngineModule {
    RecorderOf(std::vector<int>& log, ModuleRank rank) : log(log), rank(rank) {}
    ModuleRank Rank() const override { return rank; }
    void OnTick() override { log.push_back(N); }
    // Shared by reference between the recorders, so the order of its numbers is the tick order
    // across modules.
    std::vector<int>& log;
    ModuleRank rank;
};
}  // namespace

TEST(ModuleOrder, RankDecidesAndEqualRanksKeepTheOrderTheyJoinedIn) {
    Engine engine;
    FixedStepDriver driver(engine, 0.25);
    std::vector<int> log;
    // The modules join as 4, 3, 1, 5, 2 but log 1, 2, 3, 4, 5. That fixes the ranks as Input,
    // Physics, Render, Other, and 4 runs before 5 because both are Other and 4 joined first.
    engine.AddModule<RecorderOf<4>>(log, ModuleRank::Other);
    engine.AddModule<RecorderOf<3>>(log, ModuleRank::Render);
    engine.AddModule<RecorderOf<1>>(log, ModuleRank::Input);
    engine.AddModule<RecorderOf<5>>(log, ModuleRank::Other);
    engine.AddModule<RecorderOf<2>>(log, ModuleRank::Physics);
    driver.Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4, 5}));
}
