/*
 * Pushes values through the functions that write a stream into an image or a canvas group, then
 * reads the component back. A subject delivers inside OnNext, so its effect is checked straight
 * after, while a tween moves only when the fixture steps. The SubscribeTo functions write from the
 * call on, whereas DoToFillAmount only returns a stream, which writes once someone subscribes to
 * it.
 */
#include <gtest/gtest.h>

#include "kits/unitween/Easing.h"
#include "kits/unitween/Tweener.h"
#include "kits/unitween/UiWriters.h"
#include "platform/core/Errors.h"
#include "platform/streams/Subject.h"
#include "TweenRecorder.h"

using namespace Kestrelvane::UniTween;
using Platform::Color;
using UniTweenTest::TweenFixture;

TEST_F(TweenFixture, ImageWritersSetColourAlphaAndFill) {
    auto* object = Platform::SceneObject::Create("image");
    auto* image = object->AddComponent<Platform::Image>();
    image->SetColor({1, 0, 0, 1});
    Platform::Rx::Subject<float> alpha;
    auto a = ImageFadeExtensions::SubscribeToFade(alpha.AsObservable(), image);
    alpha.OnNext(0.5f);
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 0.5f}));

    // The fade subscription is still open, but its subject stays silent and so does not compete.
    // One step lands halfway through the half second: green 0.5, alpha 0.5.
    auto c = ImageColorExtensions::SubscribeToColor(
        Tweener::Play(Color{0, 0, 0, 0}, Color{0, 1, 0, 1}, Easing::Linear(0.5f)), image);
    Step();
    EXPECT_EQ(image->GetColor(), (Color{0, 0.5f, 0, 0.5f}));

    auto f = ImageFillAmountExtensions::SubscribeToFillAmount(Tweener::Play(1.0f, 0.25f, Easing::Linear(0.5f)), image);
    Step(3);
    EXPECT_EQ(image->FillAmount(), 0.25f);
}

TEST_F(TweenFixture, SideEffectFillWritesOncePerSubscriber) {
    auto* object = Platform::SceneObject::Create("image");
    auto* image = object->AddComponent<Platform::Image>();
    Platform::Rx::Subject<float> values;
    int writes = 0;
    auto stream = ImageFillAmountExtensions::DoToFillAmount(values.AsObservable().Do([&](const float&) { ++writes; }), image);
    values.OnNext(0.5f);
    EXPECT_EQ(image->FillAmount(), 1.0f);  // nobody listens: nothing written
    auto a = stream.Subscribe();
    auto b = stream.Subscribe();
    values.OnNext(0.25f);
    // One value and two subscribers: the chain runs separately for each, so the count is 2.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(image->FillAmount(), 0.25f);
}

TEST_F(TweenFixture, CanvasGroupFadeAndDestroyedGroup) {
    auto* object = Platform::SceneObject::Create("group");
    auto* group = object->AddComponent<Platform::CanvasGroup>();
    Platform::Rx::Subject<float> values;
    bool completed = false;
    auto s = CanvasGroupFadeExtensions::SubscribeToFade(values.AsObservable(), group,
                                                        [&](const Platform::Ref<Platform::CanvasGroup>&) { completed = true; });
    values.OnNext(0.25f);
    EXPECT_EQ(group->Alpha(), 0.25f);
    Platform::DestroyImmediate(object);
    EXPECT_THROW(values.OnNext(0.5f), Platform::DestroyedObjectError);
    // The failed write does not close the subscription; completion still reaches the callback
    // although the group is gone.
    values.OnCompleted();
    EXPECT_TRUE(completed);
}
