/*
 * Binds model values to transforms, materials, scene objects, controls and animators, and checks
 * which way each value travels and when. A change to a Prop model reaches the element at once, so
 * it is checked without a step. A change made on the element, or a model read through a getter, is
 * noticed by polling, so those checks come after driver.Step. The default direction depends on the
 * adaptor: some write element changes back to the model, while image fill does not.
 */
#include <gtest/gtest.h>

#include "kits/reactive/bindings/AnimatorExtensions.h"
#include "kits/reactive/bindings/BehaviourExtensions.h"
#include "kits/reactive/bindings/ImageExtensions.h"
#include "kits/reactive/bindings/LayoutRectExtensions.h"
#include "kits/reactive/bindings/MaterialExtensions.h"
#include "kits/reactive/bindings/ParticleSystemExtensions.h"
#include "kits/reactive/bindings/SceneObjectExtensions.h"
#include "kits/reactive/bindings/ScrollBarExtensions.h"
#include "kits/reactive/bindings/ScrollViewExtensions.h"
#include "kits/reactive/bindings/SliderExtensions.h"
#include "kits/reactive/bindings/ToggleExtensions.h"
#include "kits/reactive/bindings/TransformExtensions.h"
#include "kits/reactive/bindings/UiElementExtensions.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/kits/reactive/ReactiveFixture.h"

using namespace ReactiveExtras;
using namespace ReactiveExtras::Bindings;
using namespace ReactiveTest;
using Platform::Quaternion;
using Platform::SceneObject;
using Platform::Vector3;

namespace {

// The second argument is optional: given a parent, the new object is created under its transform,
// which the tests use to tell world values from local ones.
struct Adaptors : EngineFixture {
    SceneObject* Make(const char* name, SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
    }
};

}  // namespace

TEST_F(Adaptors, TransformBindsWorldPositionAndRotationAndLocalScale) {
    auto* parent = Make("parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    // The parent's offset and scale make world and local values differ. World position (1, 2, 3)
    // is local (-4.5, 1, 1.5) here, so a binding that wrote the local position would fail the
    // check, as would one that treated (3, 3, 3) as a world scale.
    parent->GetTransform().SetLocalScale({2, 2, 2});
    auto* t = &Make("child", parent)->GetTransform();
    auto position = Prop(Vector3{1, 2, 3});
    auto scale = Prop(Vector3{3, 3, 3});
    auto a = TransformExtensions::BindPositionTo(t, position);
    auto b = TransformExtensions::BindScaleTo(t, scale);
    EXPECT_EQ(t->Position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(t->LocalScale(), (Vector3{3, 3, 3}));
    t->SetPosition({5, 5, 5});  // moved by other code: the model follows at the next poll
    driver.Step();
    EXPECT_EQ(position->Value(), (Vector3{5, 5, 5}));

    Quaternion held = Quaternion::Identity();
    // A getter and setter pair cannot announce a change, so the rotation is checked only after a
    // step has polled it.
    auto c = TransformExtensions::BindRotationTo(t, [&] { return Quaternion::Euler({0, 0, 90}); }, [&](const Quaternion& q) { held = q; });
    driver.Step();
    EXPECT_NEAR(t->EulerAngles().z, 90.0f, 1e-4f);
    // Two-way: the model takes the element's own version of the value, which may differ in the last bit.
    EXPECT_NEAR(held.z, Quaternion::Euler({0, 0, 90}).z, 1e-6f);
    EXPECT_NEAR(held.w, Quaternion::Euler({0, 0, 90}).w, 1e-6f);
}

TEST_F(Adaptors, DestroyingTheElementEndsItsBindingButNotAMaterials) {
    auto* object = Make("t");
    auto position = Prop(Vector3{1, 0, 0});
    auto binding = TransformExtensions::BindPositionTo(&object->GetTransform(), position);
    auto* renderer = object->AddComponent<Platform::SpriteRenderer>();
    auto material = renderer->SharedMaterial();
    auto colour = Prop(Platform::Color::White());
    // The material is a shared asset and not a component of the object, so this binding has no
    // element whose destruction would end it.
    auto untied = MaterialExtensions::BindColorTo(material, colour, BindingTypes::OneWay);
    Platform::Destroy(object);
    driver.Step();
    EXPECT_TRUE(binding->IsDisposed());
    // Recording starts after the object is gone: pushing a new position into the ended binding
    // must not touch the dead transform and log an error, while the colour must still reach the
    // material.
    Platform::LogRecorder recorder;
    position->SetValue({2, 0, 0});
    colour->SetValue(Platform::Color{1, 0, 0, 1});
    driver.Step();
    EXPECT_EQ(recorder.Count(Platform::LogLevel::Error), 0u);
    EXPECT_EQ(material->color, (Platform::Color{1, 0, 0, 1}));
}

TEST_F(Adaptors, MaterialTextureAndShaderAreSharedByRenderers) {
    auto* a = Make("a")->AddComponent<Platform::SpriteRenderer>();
    auto* b = Make("b")->AddComponent<Platform::SpriteRenderer>();
    // Both renderers now point at one material, so a shader bound through a's reference shows up
    // in what b draws.
    b->SetSharedMaterial(a->SharedMaterial());
    auto shader = Prop(Platform::Shader::Find("Unlit/Color"));
    auto binding = MaterialExtensions::BindShaderTo(a->SharedMaterial(), shader);
    EXPECT_EQ(b->DrawnMaterial().shader->Name(), "Unlit/Color");
    // Changed through b this time. The binding watches the material itself, so the next poll
    // carries the new shader into the model.
    b->SharedMaterial()->shader = Platform::Shader::Find("Sprites/Default");
    driver.Step();
    EXPECT_EQ(shader->Value()->Name(), "Sprites/Default");
    // An unset sprite is a legal model value: binding it leaves the material with no main texture.
    Platform::Ref<Platform::Sprite> none;
    auto texture = Prop(none);
    auto t = MaterialExtensions::BindTextureTo(a->SharedMaterial(), texture);
    EXPECT_FALSE(b->DrawnMaterial().mainTexture.IsSet());
}

TEST_F(Adaptors, UiElementsForwardToTheirTransformAndTieTwice) {
    auto* canvasElement = Make("image")->AddComponent<Platform::Image>();
    auto position = Prop(Vector3{4, 0, 0});
    // The binding is given the image, but the value ends up on the transform of the image's
    // object, which is where the check reads it.
    auto binding = UiElementExtensions::BindPositionTo(canvasElement, position);
    EXPECT_EQ(canvasElement->GetTransform().Position(), (Vector3{4, 0, 0}));
    auto* rect = Make("rect")->AddComponent<Platform::RectTransform>();
    auto scale = Prop(Vector3{2, 1, 1});
    auto r = LayoutRectExtensions::BindScaleTo(rect, scale, BindingTypes::OneWay);
    EXPECT_EQ(rect->GetTransform().LocalScale(), (Vector3{2, 1, 1}));
    // Destroying the owning object, not the image component directly, is enough to end the
    // binding.
    Platform::Destroy(&canvasElement->GetSceneObject());
    driver.Step();
    EXPECT_TRUE(binding->IsDisposed());
}

TEST_F(Adaptors, SceneObjectsBindTheirOwnFlagLayerNameAndTag) {
    auto* parent = Make("parent");
    auto* child = Make("child", parent);
    parent->SetActive(false);
    auto active = Prop(false);
    // The model's false is applied on binding and clears the child's own flag. With the parent
    // inactive too, only IsActiveSelf can show this.
    auto a = SceneObjectExtensions::BindActiveTo(child, active);
    EXPECT_FALSE(child->IsActiveSelf());
    child->SetActive(true);  // its own flag, though the parent is inactive
    driver.Step();
    EXPECT_TRUE(active->Value());

    // The mask's raw value serves as the layer number, not as a bit set: 8 selects layer 8 rather
    // than the layer of bit 3, and layer 3 comes back as the value 3, not 8.
    auto mask = Prop(Platform::LayerMask(8));
    auto m = SceneObjectExtensions::BindLayerTo(child, mask);
    EXPECT_EQ(child->Layer(), 8);
    child->SetLayer(3);
    driver.Step();
    EXPECT_EQ(mask->Value().value, 3u);

    std::string name = "renamed";
    // The name is read through a getter, so it needs the step below before it can be checked. One
    // way means the setter is not used to carry the object's name back.
    auto n = SceneObjectExtensions::BindNameTo(child, [&] { return name; }, [&](const std::string& v) { name = v; }, BindingTypes::OneWay);
    auto tag = Prop(std::string("Player"));
    auto g = SceneObjectExtensions::BindTagTo(child, tag);
    auto layer = Prop(5);
    auto l = SceneObjectExtensions::BindLayerTo(parent, layer);
    driver.Step();
    EXPECT_EQ(child->Name(), "renamed");
    EXPECT_EQ(child->Tag(), "Player");
    EXPECT_EQ(parent->Layer(), 5);
}

TEST_F(Adaptors, BehavioursAndParticleSystems) {
    auto* ps = Make("fx")->AddComponent<Platform::ParticleSystem>();
    ps->playOnAwake = false;
    // Switching off playOnAwake and stopping puts the system in a known state, so IsPlaying can
    // only turn true through the Play call below.
    ps->Stop();
    auto playing = Prop(false);
    auto p = ParticleSystemExtensions::BindPlayTo(ps, playing);
    EXPECT_FALSE(ps->IsPlaying());
    // A frame passes while model and system agree on stopped, so the Play that follows is a change
    // between two polls.
    driver.Step();
    ps->Play();  // started by other means
    driver.Step();
    EXPECT_TRUE(playing->Value());
    // Model to element needs no poll: false stops the system before the next line runs.
    playing->SetValue(false);
    EXPECT_FALSE(ps->IsPlaying());

    auto time = Prop(0.5f);
    auto t = ParticleSystemExtensions::BindTimeTo(ps, time, BindingTypes::OneWay);
    EXPECT_EQ(ps->Time(), 0.5f);

    auto enabled = Prop(false);
    // The particle system is passed as a plain behaviour, so this drives its enabled flag, which
    // is separate from whether it plays.
    auto e = BehaviourExtensions::BindEnabledTo(ps, enabled);
    EXPECT_FALSE(ps->IsEnabled());
}

TEST_F(Adaptors, ImageFillIsOneWayAndNarrowsDoubles) {
    auto* image = Make("fill")->AddComponent<Platform::Image>();
    auto fill = Prop(0.25f);
    auto a = ImageExtensions::BindFillAmountTo(image, fill);
    // Only the image changes here. The model must still hold 0.25 after a poll, since nothing
    // flows back.
    image->SetFillAmount(0.75f);
    driver.Step();
    EXPECT_EQ(fill->Value(), 0.25f);
    // The model is a double while the image stores a float. Narrowing 0.1 gives exactly 0.1f, so
    // the comparison can be exact.
    auto precise = Prop(0.1);
    auto b = ImageExtensions::BindFillAmountTo(image, precise);
    EXPECT_EQ(image->FillAmount(), 0.1f);
    float polled = 0.5f;
    // The two earlier bindings still exist on this image, but their models no longer change, so
    // they do not overwrite the polled 0.5.
    auto c = ImageExtensions::BindFillAmountTo(image, [&] { return polled; });
    driver.Step();
    EXPECT_EQ(image->FillAmount(), 0.5f);
}

TEST_F(Adaptors, Controls) {
    auto* object = Make("controls");
    auto* bar = object->AddComponent<Platform::Scrollbar>();
    auto* view = object->AddComponent<Platform::ScrollRect>();
    auto* slider = object->AddComponent<Platform::Slider>();
    auto* toggle = object->AddComponent<Platform::Toggle>();
    auto size = Prop(0.5f);
    auto steps = Prop(4);
    auto elasticity = Prop(0.3f);
    auto horizontal = Prop(false);
    auto max = Prop(10.0f);
    auto value = Prop(5.0f);
    auto on = Prop(true);
    // Braced initialisers run from left to right, so the maximum of 10 is bound before the value 5
    // is written. Swapping the two would write 5 while the slider still has its initial maximum.
    std::vector<Platform::Rx::DisposablePtr> keep{
        ScrollBarExtensions::BindSizeTo(bar, size),        ScrollBarExtensions::BindStepsTo(bar, steps),
        ScrollViewExtensions::BindElasticityTo(view, elasticity), ScrollViewExtensions::BindHorizontalTo(view, horizontal),
        SliderExtensions::BindMaxValueTo(slider, max),     SliderExtensions::BindValueTo(slider, value),
        ToggleExtensions::BindToggleTo(toggle, on)};
    EXPECT_EQ(bar->Size(), 0.5f);
    EXPECT_EQ(bar->NumberOfSteps(), 4);
    EXPECT_EQ(view->elasticity, 0.3f);
    EXPECT_FALSE(view->horizontal);
    EXPECT_EQ(slider->MaxValue(), 10.0f);
    EXPECT_EQ(slider->Value(), 5.0f);
    EXPECT_TRUE(toggle->IsOn());
    // On a range of 0 to 10 the normalized 0.2 is the value 2, which is what the value binding
    // brings back to its model.
    slider->SetNormalizedValue(0.2f);
    toggle->SetIsOn(false);
    driver.Step();
    EXPECT_EQ(value->Value(), 2.0f);
    EXPECT_FALSE(on->Value());

    float normalized = 0.0f;
    // The getter keeps asking for 1, the top of the range, so the slider moves to 10, and the
    // setter is handed the normalized 1 rather than the 10.
    auto n = SliderExtensions::BindNormalizedValueTo(slider, [] { return 1.0f; }, [&](const float& v) { normalized = v; });
    driver.Step(2);
    EXPECT_EQ(slider->Value(), 10.0f);
    EXPECT_EQ(normalized, 1.0f);
}

TEST_F(Adaptors, AnimatorParametersRootPoseAndIk) {
    auto* object = Make("anim");
    // The object is inactive while the animator is added, so the parameter list is filled in
    // before the animator first becomes active.
    object->SetActive(false);
    auto* animator = object->AddComponent<Platform::Animator>();
    animator->parameters = {{"grounded", "bool"}, {"speed", "float"}, {"jump", "trigger"}, {"hop", "trigger"}};
    object->SetActive(true);

    auto grounded = Prop(true);
    auto g = AnimatorExtensions::BindBoolTo(animator, "grounded", grounded);
    EXPECT_TRUE(animator->GetBool("grounded"));
    float speed = 2.5f;
    // Parameters can be addressed by hash as well as by name. The speed comes from a getter, so it
    // arrives with the next step.
    auto s = AnimatorExtensions::BindFloatTo(animator, Platform::Animator::StringToHash("speed"), [&] { return speed; },
                                             [&](const float& v) { speed = v; });
    driver.Step();
    EXPECT_EQ(animator->GetFloat("speed"), 2.5f);

    auto root = Prop(Quaternion::Euler({0, 90, 0}));
    // The model is a quaternion, and it is the animator's root rotation that receives it.
    auto r = AnimatorExtensions::BindRootPositionTo(animator, root);
    EXPECT_EQ(animator->RootRotation(), Quaternion::Euler({0, 90, 0}));
    auto weight = Prop(0.4f);
    // The weight belongs to one goal, so the goal is passed both when binding and when reading
    // back.
    auto w = AnimatorExtensions::BindIkPositionWeightnTo(animator, Platform::AvatarIKGoal::LeftHand, weight);
    EXPECT_EQ(animator->GetIKPositionWeight(Platform::AvatarIKGoal::LeftHand), 0.4f);
    auto hint = Prop(Vector3{1, 2, 3});
    auto h = AnimatorExtensions::BindIkHintPositionTo(animator, Platform::AvatarIKHint::RightKnee, hint);
    EXPECT_EQ(animator->GetIKHintPosition(Platform::AvatarIKHint::RightKnee), (Vector3{1, 2, 3}));
}

TEST_F(Adaptors, TriggersFireOnEveryDistinctValue) {
    auto* object = Make("anim");
    object->SetActive(false);
    auto* animator = object->AddComponent<Platform::Animator>();
    animator->parameters = {{"jump", "trigger"}, {"hop", "trigger"}};
    object->SetActive(true);
    // Counts how often a trigger was set by looking for "<name>=set" in the animator's change
    // list. A plain flag could not tell one set from three.
    auto count = [&](const std::string& name) {
        return std::count(animator->Changes().begin(), animator->Changes().end(), name + "=set");
    };

    auto byName = Prop(false);
    // The bool's value does not decide whether the trigger fires: each new distinct value does,
    // and so does the initial false on binding.
    auto a = AnimatorExtensions::BindTriggerTo(animator, "jump", byName);
    byName->SetValue(true);
    byName->SetValue(false);
    EXPECT_EQ(count("jump"), 3);  // the first value, true, then false
    EXPECT_FALSE(byName->Value());

    auto byId = Prop(false);
    auto b = AnimatorExtensions::BindTriggerTo(animator, Platform::Animator::StringToHash("hop"), byId);
    // Binding alone has fired once, for the initial false.
    EXPECT_EQ(count("hop"), 1);
    byId->SetValue(true);  // sets it, is reset to false, and that false sets it once more
    EXPECT_FALSE(byId->Value());
    EXPECT_EQ(count("hop"), 3);

    bool flag = true;
    // This binds a second source to the same trigger, so the counts go on from 3. byId stays at
    // false and adds nothing more.
    auto c = AnimatorExtensions::BindTriggerTo(animator, Platform::Animator::StringToHash("hop"), [&] { return flag; },
                                               [&](const bool& v) { flag = v; });
    // The first poll reads true, fires the trigger and resets flag to false through the setter,
    // which makes 4. The next poll sees that false as a new value and fires again, which makes 5.
    driver.Step();
    EXPECT_FALSE(flag);
    EXPECT_EQ(count("hop"), 4);
    driver.Step();
    EXPECT_EQ(count("hop"), 5);
}
