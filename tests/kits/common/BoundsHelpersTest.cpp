// Bounds measuring, row layout, body copying and rectangles of the scene-object helpers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kits/common/ObjectUtils.h"
#include "kits/common/Util.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Colliders2D.h"
#include "platform/physics3d/BoxCollider.h"
#include "platform/physics3d/Rigidbody.h"
#include "platform/render/Bitmap.h"
#include "platform/render/SpriteRenderer.h"

namespace {
using Platform::Bounds;
using Platform::SceneObject;
using Platform::SpriteRenderer;
using Platform::Vector2;
using Platform::Vector3;

// Has neither a collider nor a picture, so the default getter finds nothing to measure on it.
class Plain : public Platform::Component {};
PLATFORM_REGISTER_TYPE(Plain, "Tests.Common.Plain")

void ExpectBox(const Bounds& b, Vector3 min, Vector3 max) {
    for (int axis = 0; axis < 3; ++axis) {
        // Picks one coordinate, so that a failure message can name the axis and the side that is
        // off.
        auto get = [axis](Vector3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
        EXPECT_NEAR(get(b.Min()), get(min), 1e-4f) << "min, axis " << axis;
        EXPECT_NEAR(get(b.Max()), get(max), 1e-4f) << "max, axis " << axis;
    }
}
void ExpectAt(const Platform::Transform& t, Vector3 p) {
    EXPECT_NEAR(t.Position().x, p.x, 1e-4f) << t.GetSceneObject().Name();
    EXPECT_NEAR(t.Position().y, p.y, 1e-4f) << t.GetSceneObject().Name();
    EXPECT_NEAR(t.Position().z, p.z, 1e-4f) << t.GetSceneObject().Name();
}

// Sprites of whole units at 100 pixels per unit, centred on their object.
class BoundsHelpers : public ::testing::Test {
protected:
    // The position is in world space even when a parent is given. A width of 2 and a height of 0.5
    // make a picture of 200 by 50 pixels, which measures 2 by 0.5 units.
    SpriteRenderer* Drawn(const char* name, Platform::Transform* parent, Vector3 at, int widthUnits = 1,
                          float heightUnits = 1.0f) {
        SceneObject* o = SceneObject::Create(name, parent);
        o->GetTransform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        // The renderer is given a plain pointer, so pictures_ has to own the sprite for as long as
        // the test measures it.
        pictures_.push_back(Platform::Sprite::Create(
            name, Platform::Bitmap::Create(widthUnits * 100, static_cast<int>(heightUnits * 100), Platform::Color::Red())));
        r->sprite = pictures_.back().get();
        return r;
    }

    Platform::Engine engine_;
    std::vector<std::shared_ptr<Platform::Sprite>> pictures_;
};

// Points need no scene, so these tests run without the fixture's engine.
TEST(BoundsOfPoints, SmallestBoxHoldingThem) {
    Bounds b = ObjectUtils::GetBounds(std::vector<Vector3>{{0, 0, 0}, {2, 4, 6}});
    EXPECT_EQ(b.center, (Vector3{1, 2, 3}));
    EXPECT_EQ(b.Size(), (Vector3{2, 4, 6}));
    // Each axis is found on its own: no single point is the corner.
    ExpectBox(ObjectUtils::GetBounds(std::vector<Vector3>{{3, -1, 0}, {-2, 5, 1}, {0, 0, -4}}), {-2, -1, -4}, {3, 5, 1});
    // No points give the default box, which has no size and sits at the origin. One point gives a
    // box of no size at that point.
    EXPECT_EQ(ObjectUtils::GetBounds(std::vector<Vector3>{}), Bounds());
    EXPECT_EQ(ObjectUtils::GetBounds(std::vector<Vector3>{{7, 8, 9}}), Bounds({7, 8, 9}, {}));
    // The cast selects the overload that takes a pointer, where null is an error and not an empty
    // list.
    EXPECT_THROW(ObjectUtils::GetBounds(static_cast<const std::vector<Vector3>*>(nullptr)), Platform::NullReferenceError);
}

TEST_F(BoundsHelpers, RendererBoundsSkipDisabledAndInactiveUnlessIncluded) {
    SpriteRenderer* own = Drawn("root", nullptr, {0, 0, 0});
    // A disabled renderer on the root itself tests that the starting object is filtered like its
    // children.
    own->SetEnabled(false);
    SceneObject& root = own->GetSceneObject();
    // Draws nothing: a box of no size at (100, 0), found first, replaced by the next.
    SceneObject::Create("blank", &root.GetTransform())->AddComponent<SpriteRenderer>()->GetTransform().SetPosition({100, 0});
    Drawn("a", &root.GetTransform(), {3, 0, 0});
    Drawn("hidden", &root.GetTransform(), {0, 4, 0})->GetSceneObject().SetActive(false);

    // Both libraries offer the same measure, so one loop holds them to the same numbers.
    for (auto measure : {&ObjectUtils::GetRendererBounds, &Velmo::Common::Util::GetRendererBounds}) {
        // Only "blank" and "a" count here. "blank" comes first without size, so "a" replaces it
        // and x = 100 leaves no trace.
        ExpectBox(measure(root, false), {2.5f, -0.5f, 0}, {3.5f, 0.5f, 0});
        // Now the root's own box comes first and has a size, so "blank" is enclosed and stretches
        // x to 100. The hidden sprite at y = 4 lifts the top to 4.5.
        ExpectBox(measure(root, true), {-0.5f, -0.5f, 0}, {100, 4.5f, 0});
    }
    // Once a box has size, a later box of none still counts.
    SceneObject::Create("far", &root.GetTransform())->AddComponent<SpriteRenderer>()->GetTransform().SetPosition({-10, 0});
    ExpectBox(ObjectUtils::GetRendererBounds(root, false), {-10, -0.5f, 0}, {3.5f, 0.5f, 0});

    EXPECT_EQ(ObjectUtils::GetRendererBounds(*SceneObject::Create("empty"), true), Bounds());
}

TEST_F(BoundsHelpers, DefaultGetterPrefers3DThen2DCollidersThenRenderers) {
    SceneObject* o = SceneObject::Create("thing");
    o->GetTransform().SetPosition({1, 1, 0});
    auto* box = o->AddComponent<Platform::BoxCollider>();
    box->SetSize({2, 2, 2});
    SceneObject* flatObject = SceneObject::Create("flat", &o->GetTransform());
    // World position again: the box centre is expected at x = 10, not at 11 with the parent's
    // offset added.
    flatObject->GetTransform().SetPosition({10, 0, 0});
    flatObject->AddComponent<Platform::BoxCollider2D>()->SetSize({4, 2});
    Drawn("sprite", &o->GetTransform(), {-5, 0, 0}, 2);
    o->AddComponent<Plain>();

    // A box of size 2 around (1, 1, 0) reaches from 0 to 2 in x and y and from -1 to 1 in z.
    ExpectBox(ObjectUtils::GetBounds<Platform::BoxCollider>(*o, false), {0, 0, -1}, {2, 2, 1});
    ExpectBox(ObjectUtils::GetColliderBounds(*o, false), {0, 0, -1}, {2, 2, 1});
    // Box2D pads polygons by a hundredth of a unit.
    Bounds flat = ObjectUtils::GetCollider2DBounds(*o, false);
    EXPECT_NEAR(flat.center.x, 10.0f, 1e-4f);
    // The padding adds about 0.02 to a side, hence a wider tolerance for the sizes than for the
    // centre.
    EXPECT_NEAR(flat.Size().x, 4.0f, 0.03f);
    EXPECT_NEAR(flat.Size().y, 2.0f, 0.03f);
    EXPECT_EQ(flat.Size().z, 0.0f);
    ExpectBox(ObjectUtils::GetBounds<SpriteRenderer>(*o, false), {-6, -0.5f, 0}, {-4, 0.5f, 0});
    EXPECT_EQ(ObjectUtils::GetBounds<Plain>(*o, false), Bounds()) << "a component with no bounds of its kind";

    // A getter replaces the default; the library's form is the same measure.
    Velmo::Common::BoundsGetter<Plain> unitBox = [](Plain& p) { return Bounds(p.GetTransform().Position(), {1, 1, 1}); };
    // The getter supplies what Plain lacks: a unit box around (1, 1, 0), from 0.5 to 1.5 in x and
    // y.
    ExpectBox(Velmo::Common::Util::GetBounds<Plain>(*o, false, unitBox), {0.5f, 0.5f, -0.5f}, {1.5f, 1.5f, 0.5f});
    box->SetEnabled(false);
    // With the only 3D collider disabled the result is empty. The 2D collider on the child is not
    // used in its place.
    EXPECT_EQ(ObjectUtils::GetColliderBounds(*o, false), Bounds());
    ExpectBox(ObjectUtils::GetColliderBounds(*o, true), {0, 0, -1}, {2, 2, 1});
}

TEST_F(BoundsHelpers, SeveralObjectsTakeTheFirstAsItIsAndEncloseTheRest) {
    SceneObject* blank = SceneObject::Create("blank");
    blank->GetTransform().SetPosition({50, 50});
    SceneObject& a = Drawn("a", nullptr, {3, 3, 0})->GetSceneObject();
    SceneObject& b = Drawn("b", nullptr, {6, 3, 0})->GetSceneObject();
    SceneObject* gone = &Drawn("gone", nullptr, {-20, 0, 0})->GetSceneObject();
    // The pointer stays in the lists below on purpose: destroyed objects must be skipped just like
    // null ones.
    engine_.DestroyImmediate(gone);

    // "a" spans 2.5 to 3.5 in x and "b" spans 5.5 to 6.5, which together give 2.5 to 6.5. Had
    // "gone" counted, the left side would be at -20.5.
    ExpectBox(ObjectUtils::GetBounds<SpriteRenderer>(false, nullptr, {&a, gone, nullptr, &b}), {2.5f, 2.5f, 0},
              {6.5f, 3.5f, 0});
    // The blank object's empty bounds sit at the origin and are not replaced here.
    ExpectBox(ObjectUtils::GetBounds<SpriteRenderer>(false, nullptr, {blank, &b}), {0, 0, 0}, {6.5f, 3.5f, 0});
    // When every entry is skipped the result is the default box.
    EXPECT_EQ(ObjectUtils::GetBounds<SpriteRenderer>(false, nullptr, {gone}), Bounds());
    std::vector<SceneObject*> list{&b, &a};
    // Passing a span in the opposite order gives the same box, since both objects have a size.
    ExpectBox(ObjectUtils::GetBounds<SpriteRenderer>(true, nullptr, std::span<SceneObject* const>(list)),
              {2.5f, 2.5f, 0}, {6.5f, 3.5f, 0});
}

TEST_F(BoundsHelpers, DistributeObjectsFillsRowsAndCentresTheGroupOnTheParent) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->GetTransform().SetPosition({10, 5, 0});
    Platform::Transform* p = &parent->GetTransform();
    // The starting places are scattered because the layout must depend on sizes and list order
    // alone.
    SpriteRenderer* a = Drawn("a", p, {-3, 7, 0});
    SpriteRenderer* wide = Drawn("wide", p, {0, 0, 2}, 2, 0.5f);
    SpriteRenderer* c = Drawn("c", p, {4, -4, 0});
    c->GetSceneObject().SetActive(false);  // measured all the same

    // Widths 1, 2, 1 with gaps of 0.5: "wide" ends exactly at the row limit of 4 and stays;
    // "c" starts a row one unit (the tallest so far) and a gap of 0.25 higher.
    ObjectUtils::DistributeObjects(std::vector<SpriteRenderer*>{a, wide, c}, *p, {0.5f, 0.25f}, 4.0f);
    // Laid out in (0..3.5, 0..2.25), then moved by parent - centre = (8.25, 3.875).
    ExpectAt(a->GetTransform(), {8.75f, 4.375f, 0});
    // "wide" begins after 1 + 0.5, so its centre is at 2.5 in the row, and 2.5 + 8.25 = 10.75. Its
    // half-height of 0.25 shows that items in a row share their bottom edge. Its old z of 2 is
    // lost.
    ExpectAt(wide->GetTransform(), {10.75f, 4.125f, 0});
    // The second row starts at 1 + 0.25, so the centre is at 1.75, and 1.75 + 3.875 = 5.625.
    ExpectAt(c->GetTransform(), {8.75f, 5.625f, 0});

    // Two unit-wide items against a row limit of the square root of 2 take a row each.
    ObjectUtils::DistributeObjects(std::vector<SpriteRenderer*>{a, c}, *p, {0, 0}, 0.0f);
    // A limit of 0 asks for a computed one, about 1.41 here. Two widths add up to 2, so the second
    // item wraps: same x, one unit higher.
    EXPECT_NEAR(a->GetTransform().Position().x, c->GetTransform().Position().x, 1e-4f);
    EXPECT_NEAR(c->GetTransform().Position().y - a->GetTransform().Position().y, 1.0f, 1e-4f);

    Vector3 before = a->GetTransform().Position();
    EXPECT_NO_THROW(ObjectUtils::DistributeObjects(std::vector<SpriteRenderer*>{}, *p, {1, 1}, 0.0f));
    ExpectAt(a->GetTransform(), before);
    // Unlike the bounds of several objects, which skip null entries, the layout refuses them.
    EXPECT_THROW(ObjectUtils::DistributeObjects(std::vector<SpriteRenderer*>{a, nullptr}, *p, {1, 1}, 0.0f),
                 Platform::NullReferenceError);
}

TEST_F(BoundsHelpers, CopyRigidbodyCopiesEverySetting) {
    auto* from = SceneObject::Create("from")->AddComponent<Platform::Rigidbody>();
    auto* to = SceneObject::Create("to")->AddComponent<Platform::Rigidbody>();
    // Gravity and the constraints are set to something other than a fresh body's values, so a
    // setting left out of the copy would show.
    from->SetMass(3);
    from->SetDrag(0.5f);
    from->SetAngularDrag(2);
    from->SetConstraints(Platform::RigidbodyConstraints::FreezePositionZ | Platform::RigidbodyConstraints::FreezeRotation);
    from->SetUseGravity(false);
    from->SetIsKinematic(true);
    from->SetCollisionDetectionMode(Platform::CollisionDetectionMode::ContinuousSpeculative);
    ObjectUtils::CopyRigidbody(*from, *to);
    EXPECT_EQ(to->Mass(), 3.0f);
    EXPECT_EQ(to->Drag(), 0.5f);
    EXPECT_EQ(to->AngularDrag(), 2.0f);
    EXPECT_EQ(to->Constraints(), from->Constraints());
    // Never set directly on the target: it follows from the copied constraint flags.
    EXPECT_TRUE(to->FreezeRotation());
    EXPECT_FALSE(to->UseGravity());
    EXPECT_TRUE(to->IsKinematic());
    EXPECT_EQ(to->GetCollisionDetectionMode(), Platform::CollisionDetectionMode::ContinuousSpeculative);

    // Copying back the defaults clears the rotation freeze the target had.
    auto* plain = SceneObject::Create("plain")->AddComponent<Platform::Rigidbody>();
    // The copy has to overwrite the flags. Merging them into the target's would leave the rotation
    // frozen.
    ObjectUtils::CopyRigidbody(*plain, *to);
    EXPECT_EQ(to->Constraints(), Platform::RigidbodyConstraints::None);
    EXPECT_TRUE(to->UseGravity());
}

TEST(FromCenter, RectangleAroundTheCentreWhateverTheFirstArgument) {
    // The nines must not appear in the result. The corner is the centre less half the size: 1 - 4
    // / 2 = -1 and 2 - 2 / 2 = 1.
    Platform::Rect r = ObjectUtils::FromCenter(Platform::Rect{9, 9, 9, 9}, {1, 2}, {4, 2});
    EXPECT_EQ(r.x, -1.0f);
    EXPECT_EQ(r.y, 1.0f);
    EXPECT_EQ(r.width, 4.0f);
    EXPECT_EQ(r.height, 2.0f);
    EXPECT_EQ(r.Center(), (Vector2{1, 2}));
}

}  // namespace
