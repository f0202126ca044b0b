/*
 * Checks the animator's named parameters, its change log, the pose its effects give and its stored
 * root and IK values. Each test creates its own Engine before calling MakeAnimator, which builds
 * the same four parameters every time. Time moves only when a test steps a driver, so a test
 * without one checks reads and writes that take effect at once.
 */
#include "platform/animation/Animator.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace Platform;

namespace {

// Needs a live Engine. It gives one parameter of each kind: a bool with a timed effect, an int and
// a float with non-zero defaults, so a default can be told from an unset value, and a trigger.
Animator* MakeAnimator() {
    auto* a = SceneObject::Create("Coin icon")->AddComponent<Animator>();
    a->parameters = {{.name = "scale", .type = "bool", .effect = "scale", .effectDuration = 0.5f},
                     {.name = "level", .type = "int", .defaultInt = 3},
                     {.name = "speed", .type = "float", .defaultFloat = 1.5f},
                     {.name = "pop", .type = "trigger", .effect = "flash"}};
    a->OnCreate();  // rebuild from the parameters set after creation
    return a;
}

}  // namespace

TEST(Animator, ParametersAreReadAndWrittenByNameAndById) {
    Engine engine;
    Animator* a = MakeAnimator();
    EXPECT_FALSE(a->GetBool("scale"));
    EXPECT_EQ(a->GetInteger("level"), 3);
    EXPECT_EQ(a->GetFloat("speed"), 1.5f);
    a->SetBool("scale", true);
    a->SetInteger(Animator::StringToHash("level"), 7);
    a->SetFloat("speed", 0.25f);
    EXPECT_TRUE(a->GetBool(Animator::StringToHash("scale")));
    EXPECT_EQ(a->GetInteger("level"), 7);
    EXPECT_EQ(a->GetFloat(Animator::StringToHash("speed")), 0.25f);
    // Writes are logged by parameter name even when made through a hash, as "level=7" shows. The
    // defaults are not logged.
    EXPECT_EQ(a->Changes(), (std::vector<std::string>{"scale=true", "level=7", "speed=0.25"}));
}

TEST(Animator, UnknownNamesAndWrongKindsWarnOnceAndChangeNothing) {
    Engine engine;
    Animator* a = MakeAnimator();
    LogRecorder log;
    a->SetBool("active", true);
    a->SetBool("active", true);
    EXPECT_FALSE(a->GetBool("active"));
    a->SetFloat("level", 2.0f);  // an int, not a float
    EXPECT_EQ(a->GetInteger("level"), 3);
    a->SetTrigger(12345);
    // Three warnings for five calls: "active" is used three times, by two sets and a get, but
    // warns once; the float write to an int and the unknown id add one each.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"active\" does not exist"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"level\" is a int, not a float"));
    EXPECT_TRUE(a->Changes().empty());
}

TEST(Animator, ATriggerIsConsumedByTheLateUpdateOfItsFrameUnlessTheAnimatorIsDisabled) {
    Engine engine;
    FixedStepDriver driver(engine, 0.1);
    Animator* a = MakeAnimator();
    driver.Step();
    a->SetTrigger("pop");
    EXPECT_TRUE(a->IsTriggerSet("pop"));
    driver.Step();
    EXPECT_FALSE(a->IsTriggerSet("pop"));

    a->SetEnabled(false);
    a->SetTrigger("pop");
    // Two whole frames pass and the trigger stays set, because a disabled animator does not run
    // the late update that consumes it.
    driver.Step(2);
    EXPECT_TRUE(a->IsTriggerSet("pop"));
    a->ResetTrigger("pop");
    EXPECT_FALSE(a->IsTriggerSet("pop"));
    // The log tells a trigger used up by a frame from one taken back by a caller.
    EXPECT_EQ(a->Changes(), (std::vector<std::string>{"pop=set", "pop=consumed", "pop=set", "pop=reset"}));
}

TEST(Animator, ABoolThatHoldsShowsItsEffect) {
    Engine engine;
    FixedStepDriver driver(engine, 0.125);
    Animator* a = MakeAnimator();
    EXPECT_EQ(a->Pose(), SkeletonPose{});
    a->SetBool("scale", true);
    driver.Step();  // a quarter into the half-second pulse
    EXPECT_GT(a->Pose().scale, 1.0f);
    // The pose returns to rest at once, without another step.
    a->SetBool("scale", false);
    EXPECT_EQ(a->Pose(), SkeletonPose{});
}

TEST(Animator, RootPoseAndIkGoalsAndHintsAreKeptWithWeightsInRange) {
    Engine engine;
    Animator* a = MakeAnimator();
    a->SetRootPosition({1, 2, 3});
    a->SetRootRotation(Quaternion::Euler({0, 90, 0}));
    EXPECT_EQ(a->RootPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(a->RootRotation(), Quaternion::Euler({0, 90, 0}));
    a->SetIKPosition(AvatarIKGoal::LeftFoot, {0, 1, 0});
    // Weights are clamped to 0..1 on writing: 1.5 is read back as 1 and -1 as 0.
    a->SetIKPositionWeight(AvatarIKGoal::LeftFoot, 1.5f);
    a->SetIKRotationWeight(AvatarIKGoal::RightHand, -1.0f);
    a->SetIKHintPosition(AvatarIKHint::LeftElbow, {4, 0, 0});
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::LeftFoot), (Vector3{0, 1, 0}));
    EXPECT_EQ(a->GetIKPosition(AvatarIKGoal::RightFoot), (Vector3{0, 0, 0}));
    EXPECT_EQ(a->GetIKPositionWeight(AvatarIKGoal::LeftFoot), 1.0f);
    EXPECT_EQ(a->GetIKRotationWeight(AvatarIKGoal::RightHand), 0.0f);
    EXPECT_EQ(a->GetIKRotation(AvatarIKGoal::LeftHand), Quaternion::Identity());
    EXPECT_EQ(a->GetIKHintPosition(AvatarIKHint::LeftElbow), (Vector3{4, 0, 0}));
    // Casts make indices past both ends of the range; getter and setter must throw instead of
    // indexing with them.
    EXPECT_THROW(a->GetIKPosition(static_cast<AvatarIKGoal>(7)), ArgumentOutOfRangeError);
    EXPECT_THROW(a->SetIKHintPosition(static_cast<AvatarIKHint>(-1), {}), ArgumentOutOfRangeError);
}
