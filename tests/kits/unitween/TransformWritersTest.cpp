/*
 * Checks the operators that write a stream's values into a transform's position, rotation or
 * scale. Subscribing writers start at once and can hand the target to their callbacks, while the
 * side-effect forms return a stream that writes only when subscribed. Most tests push values
 * through a subject by hand, where an error returns to the sender; others use tweens stepped in
 * 0.25 s frames by the fixture, where the frame runner receives it.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "kits/unitween/Easing.h"
#include "kits/unitween/TransformWriters.h"
#include "kits/unitween/Tweener.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/streams/Subject.h"
#include "TweenRecorder.h"

using namespace Kestrelvane::UniTween;
using Platform::Transform;
using Platform::Vector3;
using UniTweenTest::TweenFixture;

namespace {

// Used for angles only; positions and scales in these tests are compared exactly.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

TEST_F(TweenFixture, ComponentWritersKeepTheOtherComponents) {
    auto* object = Platform::SceneObject::Create("target");
    Transform& t = object->GetTransform();
    // Three different values, so a component that was overwritten or swapped would show.
    t.SetLocalScale({2, 3, 4});
    Platform::Rx::Subject<float> values;
    auto x = TransformLocalScaleExtensions::SubscribeToLocalScaleX(values.AsObservable(), &t);
    auto y = TransformLocalPositionExtensions::SubscribeToLocalPositionY(values.AsObservable(), &t);
    auto z = SceneObjectRotationExtensions::SubscribeToRotationZ(values.AsObservable(), object);
    values.OnNext(5.0f);
    EXPECT_EQ(t.LocalScale(), (Vector3{5, 3, 4}));
    EXPECT_EQ(t.LocalPosition(), (Vector3{0, 5, 0}));
    ExpectNear(t.EulerAngles(), {0, 0, 5});
}

// Each write has to start from the current vector and replace one component. A writer that kept
// the vector it saw on subscribing would undo the other tween's progress in each frame.
TEST_F(TweenFixture, TwoComponentWritersOnOneProperty) {
    auto* object = Platform::SceneObject::Create("bar");
    Transform& t = object->GetTransform();
    auto x = TransformLocalScaleExtensions::SubscribeToLocalScaleX(Tweener::Play(1.0f, 3.0f, Easing::Linear(0.5f)), &t);
    auto y = TransformLocalScaleExtensions::SubscribeToLocalScaleY(Tweener::Play(1.0f, 0.0f, Easing::Linear(0.5f)), &t);
    // The 0.5 s tweens reach their ends on the second step and complete on the third.
    Step(3);
    EXPECT_EQ(t.LocalScale(), (Vector3{3, 0, 1}));
}

TEST_F(TweenFixture, WholeVectorWritersTakeVectorsListsAndArrays) {
    auto* object = Platform::SceneObject::Create("target");
    Transform& t = object->GetTransform();
    Platform::Rx::Subject<std::vector<float>> lists;
    Platform::Rx::Subject<std::array<float, 4>> arrays;
    auto a = TransformLocalScaleExtensions::SubscribeToLocalScale(lists.AsObservable(), &t);
    auto b = SceneObjectLocalPositionExtensions::SubscribeToLocalPosition(arrays.AsObservable(), object);
    // Only the first three elements are used; the fourth is ignored, for lists and arrays alike.
    lists.OnNext({1, 2, 3, 4});
    EXPECT_EQ(t.LocalScale(), (Vector3{1, 2, 3}));
    arrays.OnNext({7, 8, 9, 10});
    EXPECT_EQ(t.LocalPosition(), (Vector3{7, 8, 9}));
    // Too short: the error goes back to whoever sent the value.
    EXPECT_THROW(lists.OnNext({1, 2}), std::out_of_range);
    EXPECT_EQ(t.LocalScale(), (Vector3{1, 2, 3}));

    auto s = TransformLocalRotationExtensions::SubscribeToLocalRotation(
        Tweener::Play(Vector3{0, 0, 0}, Vector3{0, 90, 0}, Easing::Linear(0.5f)), &t);
    Step(3);
    ExpectNear(t.LocalEulerAngles(), {0, 90, 0});
    // Return sends its value inside the subscribe call, so the position can be checked without a
    // step.
    auto p = SceneObjectPositionExtensions::SubscribeToPosition(Platform::Rx::Return(Vector3{1, 1, 1}), object);
    EXPECT_EQ(t.Position(), (Vector3{1, 1, 1}));
}

TEST_F(TweenFixture, DisposingStopsWritesAndKeepsTheLastValue) {
    auto* object = Platform::SceneObject::Create("target");
    Transform& t = object->GetTransform();
    auto s = TransformLocalScaleExtensions::SubscribeToLocalScale(
        Tweener::Play(Vector3{0, 0, 0}, Vector3{4, 4, 4}, Easing::Linear(1.0f)), &t);
    // One 0.25 s frame of a 1 s tween to 4 gives 4 * 0.25 = 1. The three steps after disposal
    // would have carried the scale on to 4.
    Step();
    s->Dispose();
    Step(3);
    EXPECT_EQ(t.LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(TweenFixture, CallbacksGetTheTarget) {
    auto* object = Platform::SceneObject::Create("target");
    Transform& t = object->GetTransform();
    Platform::Rx::Subject<float> values;
    Transform* completedWith = nullptr;
    bool errored = false;
    // The source is bound to a scene object, yet both callbacks receive its Transform, which is
    // what the writer works on.
    auto s = SceneObjectLocalScaleExtensions::SubscribeToLocalScaleZ(
        values.AsObservable(), object, [&](const Platform::Rx::Error&, const Platform::Ref<Transform>&) { errored = true; },
        [&](const Platform::Ref<Transform>& target) { completedWith = target.Get(); });
    values.OnNext(2.0f);
    values.OnCompleted();
    EXPECT_EQ(completedWith, &t);
    EXPECT_FALSE(errored);

    // A second subject is needed because the first has completed and can no longer deliver an
    // error.
    Platform::Rx::Subject<float> failing;
    Platform::Ref<Transform> erroredWith;
    auto f = TransformLocalScaleExtensions::SubscribeToLocalScaleX(
        failing.AsObservable(), &t, [&](const Platform::Rx::Error&, const Platform::Ref<Transform>& target) { erroredWith = target; });
    failing.OnError(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_EQ(erroredWith.Get(), &t);
}

TEST_F(TweenFixture, SideEffectWritersWriteOnlyWhileSubscribed) {
    auto* object = Platform::SceneObject::Create("target");
    Transform& t = object->GetTransform();
    int writes = 0;
    Platform::Rx::Subject<float> values;
    // Counts values on their way to the writer, once for each subscription that pulls them
    // through.
    auto counted = values.AsObservable().Do([&](const float&) { ++writes; });
    auto stream = TransformLocalPositionExtensions::DoToLocalPositionX(counted, &t);
    // Nobody has subscribed yet, so this value is lost: x stays 0 and the counter does not move.
    values.OnNext(3.0f);
    EXPECT_EQ(t.LocalPosition().x, 0.0f);

    std::vector<float> passed;
    bool done = false;
    auto a = stream.Subscribe([&](const float& v) { passed.push_back(v); });
    // Subscribing without a handler is enough to run the writes. This overload also reports
    // completion through its own callback.
    auto b = TransformLocalPositionExtensions::DoToLocalPositionX(counted, &t, [&] { done = true; }).Subscribe();
    values.OnNext(4.0f);
    EXPECT_EQ(t.LocalPosition().x, 4.0f);
    EXPECT_EQ(passed, (std::vector<float>{4.0f}));  // values pass on unchanged
    // One value sent, but two subscriptions each run their own chain, hence 2.
    EXPECT_EQ(writes, 2);
    values.OnCompleted();
    EXPECT_TRUE(done);
}

TEST_F(TweenFixture, WritingToADestroyedTarget) {
    // Has to exist before the failing step, so that it is there when the error is logged.
    Platform::LogRecorder recorder;
    auto* object = Platform::SceneObject::Create("gone");
    Transform& t = object->GetTransform();
    Platform::Rx::Subject<float> values;
    auto s = TransformLocalScaleExtensions::SubscribeToLocalScaleX(values.AsObservable(), &t);
    // Shares the target with the subject's writer, so one destruction shows both outcomes: an
    // exception for whoever calls OnNext, and a log entry when the frame runner drives the write.
    auto tween = TransformLocalScaleExtensions::SubscribeToLocalScaleX(Tweener::Play(0.0f, 1.0f, Easing::Linear(1.0f)), &t);
    Platform::DestroyImmediate(object);
    EXPECT_THROW(values.OnNext(1.0f), Platform::DestroyedObjectError);

    // A tween whose target is gone: the step fails, its run is cancelled and dropped.
    Step(2);
    // No entry may remain, or the dead tween would fail again on each following frame.
    EXPECT_EQ(engine.Runner(Platform::RunnerKind::Update).Count(), 0u);
    EXPECT_TRUE(recorder.Contains(Platform::LogLevel::Error, "destroyed"));

    // A null target fails with an exception as well; only the general type is checked, so the
    // exact class is left open.
    EXPECT_THROW(SceneObjectLocalScaleExtensions::SubscribeToLocalScale(Platform::Rx::Return(Vector3{}),
                                                                        Platform::Ref<Platform::SceneObject>(nullptr)),
                 std::exception);
}
