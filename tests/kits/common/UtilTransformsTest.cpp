/*
 * Exercises the helpers that act on live scene objects: transforms, UI rectangles, cameras,
 * sprites, buttons and image sets. The fixture creates an Engine before every test and drops it
 * afterwards, and its small factories build the objects the tests need. Most tests set up a parent
 * or a camera, call a helper, then read the state back from the object itself. World and local
 * values are kept different where it matters, so a helper using the wrong space is caught.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "kits/common/ExtensionEx.h"
#include "kits/common/Util.h"
#include "kits/common/UtilEx.h"
#include "kits/common/utility/Util.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Sprite.h"
#include "platform/ui/AnchoredPosition3D.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"

using Velmo::Common::Util;
namespace KU = Kestrelvane::Utility;
using namespace Platform;

namespace {

// Compares each component with an absolute tolerance, because positions that pass through parent
// scales and anchors pick up rounding errors.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The engine lives exactly as long as one test, so nothing set up in one scene reaches the next.
// Tests hold plain pointers to the objects they create and do not delete them.
class TransformHelpers : public ::testing::Test {
protected:
    void SetUp() override { engine_ = std::make_unique<Engine>(); }
    void TearDown() override { engine_.reset(); }
    // Called only by tests that need a camera; the conversion test first relies on there being
    // none.
    Camera* AddMainCamera() {
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        return cam->AddComponent<Camera>();
    }
    // Inside the fixture this name hides the rectangle type, which is why a later test writes
    // Platform::Rect in full. The parent is set with false, so the child keeps its local values
    // instead of its world position.
    static RectTransform* Rect(const char* name, RectTransform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name);
        if (parent) o->GetTransform().SetParent(&parent->GetTransform(), false);
        return o->AddComponent<RectTransform>();
    }
    std::unique_ptr<Engine> engine_;
};

}  // namespace

TEST_F(TransformHelpers, SettersReplaceOnlyTheGivenComponents) {
    SceneObject* parent = SceneObject::Create("parent");
    // The uneven scale makes world and local values differ, which the scale checks below depend
    // on.
    parent->GetTransform().SetLocalScale({2, 4, 1});
    parent->GetTransform().SetPosition({1, 1, 1});
    SceneObject* child = SceneObject::Create("child");
    Transform& t = child->GetTransform();
    t.SetParent(&parent->GetTransform(), false);
    t.SetPosition({3, 5, 7});

    // Only y is given; the empty x and the omitted z stay as they were. The same transform is
    // returned, so calls can be nested.
    Transform& same = Util::SetPosition(t, {}, 9.0f);
    EXPECT_EQ(&same, &t);
    ExpectNear(t.Position(), {3, 9, 7});
    // The inner call runs first and its returned transform feeds the outer one, so one statement
    // changes both position and scale.
    KU::Util::SetLocalScale(KU::Util::SetLocalPosition(t, 0.0f), {}, {}, 3.0f);
    EXPECT_EQ(t.LocalPosition().x, 0.0f);
    EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 3));
    Util::SetLocalEulerAngles(t, {}, {}, 90.0f);
    EXPECT_NEAR(t.LocalEulerAngles().z, 90.0f, 1e-3f);
    // The wanted world scale is divided by the parent's: 1/2 = 0.5 and 1/4 = 0.25. z is not given
    // and keeps 3, because the parent's z scale is 1.
    Util::SetLossyScale(t, 1.0f, 1.0f);
    ExpectNear(t.LossyScale(), {1, 1, 3});
    ExpectNear(t.LocalScale(), {0.5f, 0.25f, 3});
    EXPECT_EQ(Util::ChangeAlpha(Color::Red(), 0.5f), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(KU::Util::ChangeAlpha(Color::Red(), 0.0f).a, 0.0f);
}

TEST_F(TransformHelpers, LayoutPresetsAndPivot) {
    RectTransform* parent = Rect("parent");
    parent->SetSizeDelta({200, 100});
    RectTransform* r = Rect("r", parent);
    r->SetSizeDelta({40, 20});
    r->SetAnchoredPosition({10, 5});

    Util::SetPivot(nullptr, {0, 0});  // nothing to do
    // Taken before the pivot moves: SetPivot has to shift the position as well, so that the
    // rectangle stays where it was on screen.
    auto before = Util::GetCorners(*r);
    Util::SetPivot(r, {0, 0});
    auto after = Util::GetCorners(*r);
    r->SyncHierarchy();
    for (int i = 0; i < 4; ++i) ExpectNear(after[static_cast<std::size_t>(i)], before[static_cast<std::size_t>(i)]);
    // Corner 0 holds the minimum x and corner 1 the maximum y, which these two shortcuts must
    // match.
    EXPECT_FLOAT_EQ(Util::MinCornerX(*r), before[0].x);
    EXPECT_FLOAT_EQ(Util::MaxCornerY(*r), before[1].y);

    // A scale other than 1 is needed to see that Copy carries it over, and that FullScreen later
    // resets it.
    r->GetTransform().SetLocalScale({2, 2, 2});
    RectTransform* copy = Rect("copy", parent);
    Util::Copy(*copy, *r);
    EXPECT_EQ(copy->pivot, r->pivot);
    EXPECT_EQ(copy->sizeDelta, r->sizeDelta);
    EXPECT_EQ(copy->GetTransform().LocalScale(), Vector3(2, 2, 2));
    ExpectNear(GetAnchoredPosition3D(*copy), GetAnchoredPosition3D(*r));

    // Anchors at opposite corners with a size delta of 0 make the rectangle fill its parent. The
    // flag also puts the scale back to 1.
    Util::FullScreen(*r, true);
    EXPECT_EQ(r->anchorMin, Vector2(0, 0));
    EXPECT_EQ(r->anchorMax, Vector2(1, 1));
    EXPECT_EQ(r->sizeDelta, Vector2(0, 0));
    EXPECT_EQ(r->GetTransform().LocalScale(), Vector3(1, 1, 1));
    ExpectNear(GetAnchoredPosition3D(*r), {0, 0, 0});
    auto full = Util::GetCorners(*r);
    // The 200 by 100 parent is centred on the origin, so its corners lie at 100 and 50 either way.
    ExpectNear(full[0], {-100, -50, 0});
    ExpectNear(full[2], {100, 50, 0});

    copy->SetAnchoredPosition({30, 0});
    Util::Center(*copy, false);
    EXPECT_EQ(copy->anchorMin, Vector2(0.5f, 0.5f));
    EXPECT_EQ(copy->pivot, Vector2(0.5f, 0.5f));
    // With the flag false the copied scale of 2 survives, unlike in the FullScreen call above.
    EXPECT_EQ(copy->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(copy->AnchoredPosition().x, 30.0f);  // positions stay
}

TEST_F(TransformHelpers, CanvasAndWorldConversionsGoThroughTheMainCamera) {
    RectTransform* canvas = Rect("canvas");
    canvas->SetSizeDelta({1080, 1920});
    EXPECT_EQ(KU::Util::ToCanvasPosition({3, 3, 0}, *canvas), Vector2(0, 0));  // no main camera
    EXPECT_EQ(KU::Util::ToWorldPosition({3, 3, 0}, *canvas), Vector2(0, 0));
    Camera* cam = AddMainCamera();
    Vector3 world = cam->ViewportToWorldPoint({0.75f, 0.25f, 0});
    Vector2 c = KU::Util::ToCanvasPosition(world, *canvas);
    // The canvas origin is its centre: (0.75 - 0.5) * 1080 = 270 and (0.25 - 0.5) * 1920 = -480.
    EXPECT_NEAR(c.x, 270.0f, 1e-3f);
    EXPECT_NEAR(c.y, -480.0f, 1e-3f);
    // The depth of 5 makes no difference to the x and y that come back.
    Vector2 back = KU::Util::ToWorldPosition({270, -480, 5}, *canvas);
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
    Vector2 centre = KU::Util::ToCanvasPosition(cam->GetTransform().Position(), *canvas);
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);

    RectTransform* r = Rect("r");
    r->SetSizeDelta({40, 20});
    r->GetTransform().SetPosition({100, 50, 0});
    // Converting a rectangle to itself gives zero here but its anchored position in the next call:
    // one returns an offset, the other a place.
    EXPECT_EQ(KU::Util::SwitchToLayoutRect2(*r, *r), Vector2(0, 0));
    EXPECT_EQ(KU::Util::SwitchToLayoutRect(*r, *r), r->AnchoredPosition());
    r->SetPivot({0, 0});
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(nullptr, r->GetTransform().Position());
    EXPECT_EQ(KU::Util::ConvertLayoutRect(*r), screen);  // the pivot offset is 0 with pivot (0, 0)
}

TEST_F(TransformHelpers, SpritesButtonsAndClipboard) {
    auto sprite = Sprite::Create("s", Bitmap::Create(200, 100, Color::White()), 50.0f);
    // The sprite covers the whole bitmap, so its rectangle is 1 by 1 in fractions of the texture,
    // not 200 by 100.
    Platform::Rect local = Util::LocalTextureRect(*sprite);
    EXPECT_EQ(local.width, 1.0f);
    EXPECT_EQ(local.height, 1.0f);
    EXPECT_EQ(ExtensionEx::LocalTextureRect(*sprite).x, 0.0f);
    // Pixels over pixels per unit: 200/50 = 4 and 100/50 = 2.
    EXPECT_EQ(Util::ObjectSize(*sprite), Vector2(4, 2));

    SceneObject* o = SceneObject::Create("button");
    Image* img = o->AddComponent<Image>();
    Button* b = Util::AddBlankButtonComponent(*o);
    // Without a target graphic there would be nothing to tint, and the check below would prove
    // nothing.
    b->targetGraphic = img;
    EXPECT_EQ(b->transition, SelectableTransition::None);
    b->SetInteractable(false);
    // One step gives the button a chance to apply its disabled state before the tint is read.
    FixedStepDriver(*engine_).Step();
    EXPECT_EQ(img->TransitionTint(), Color::White());  // no tint, though disabled

    Util::CopyToClipboard("copied");
    EXPECT_EQ(Clipboard::GetText(), "copied");
    KU::Util::CopyToClipboard("again");
    EXPECT_EQ(Clipboard::GetText(), "again");
}

TEST_F(TransformHelpers, ActiveObjectSwitchesImageSets) {
    auto make = [](const char* n) { return SceneObject::Create(n)->AddComponent<Image>(); };
    Image* darks[] = {make("d0"), make("d1"), make("d2")};
    Image* lights[] = {make("l0"), make("l1"), make("l2")};
    auto active = [](Image* i) { return i->GetSceneObject().IsActiveSelf(); };

    // The number is a count, not an index: the first two entries show the light image and the rest
    // the dark one. 0 therefore means all dark, and 3, the array length, all light.
    UtilEx::ActiveObject(darks, lights, 2);
    EXPECT_FALSE(active(darks[0]));
    EXPECT_FALSE(active(darks[1]));
    EXPECT_TRUE(active(darks[2]));
    EXPECT_TRUE(active(lights[1]));
    UtilEx::ActiveObject(darks, lights, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(active(darks[i]));
        EXPECT_FALSE(active(lights[i]));
    }
    UtilEx::ActiveObject(darks, lights, 3);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(active(lights[i]));

    // Puts every entry back to dark, so that a partly finished call would be visible.
    UtilEx::ActiveObject(darks, lights, 0);
    Image* oneDark[] = {darks[0]};
    // The dark set has one entry, too few for a count of 2. Entry 0 would have switched to light,
    // so finding it unchanged shows the throw came before any switching.
    EXPECT_THROW(UtilEx::ActiveObject(oneDark, lights, 2), std::out_of_range);
    EXPECT_TRUE(active(darks[0]));  // nothing changed
    EXPECT_FALSE(active(lights[0]));
}
