// The world boxes renderers report around what they draw.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Bitmap.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShapeRenderer.h"

namespace Platform::Testing {
namespace {

// Compares corner by corner and axis by axis, so a failure names the side and axis that is off.
// The tolerance absorbs float rounding from widths such as 0.2 and from the rotated case.
void ExpectBox(const Bounds& b, Vector3 min, Vector3 max) {
    for (int axis = 0; axis < 3; ++axis) {
        auto get = [axis](Vector3 v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
        EXPECT_NEAR(get(b.Min()), get(min), 1e-5f) << "min, axis " << axis;
        EXPECT_NEAR(get(b.Max()), get(max), 1e-5f) << "max, axis " << axis;
    }
}

TEST(RendererBounds, SpriteCoversItsDrawnRectangle) {
    Engine engine;
    // 200 x 100 pixels at 100 per unit: 2 x 1 units around a centred pivot.
    std::shared_ptr<Sprite> picture = Sprite::Create("wide", Bitmap::Create(200, 100, Color::Red()), 100.0f);
    SceneObject* o = SceneObject::Create("sprite");
    auto* r = o->AddComponent<SpriteRenderer>();
    o->GetTransform().SetPosition({5, 1, 0});
    ExpectBox(r->GetBounds(), {5, 1, 0}, {5, 1, 0});  // no sprite, nothing drawn

    r->sprite = picture.get();
    ExpectBox(r->GetBounds(), {4, 0.5f, 0}, {6, 1.5f, 0});

    // Flipping mirrors the drawing about the pivot, here its bottom-left corner.
    auto cornered = std::make_shared<Sprite>("cornered", Bitmap::Create(200, 100, Color::Red()), 100.0f, Vector2{0, 0});
    r->sprite = cornered.get();
    // With the pivot at the corner the 2 x 1 box runs right and up from (5, 1), to (7, 2).
    ExpectBox(r->GetBounds(), {5, 1, 0}, {7, 2, 0});
    r->flipX = true;
    // The local x range 0..2 becomes -2..0, which puts the box at 3..5 in the world; y is
    // untouched.
    ExpectBox(r->GetBounds(), {3, 1, 0}, {5, 2, 0});

    r->sprite = picture.get();
    r->flipX = false;
    r->drawMode = SpriteDrawMode::Tiled;
    r->size = {4, 2};
    o->GetTransform().SetLocalScale({0.5f, 1, 1});
    // A tiled sprite takes its extent from size, not from the picture: 4 x 2, halved in x by the
    // scale, gives 2 x 2 around (5, 1).
    ExpectBox(r->GetBounds(), {4, 0, 0}, {6, 2, 0});
    o->GetTransform().SetEulerAngles({0, 0, 90});
    // This holds because scale is applied before rotation. Turning the 4 x 2 box first and scaling
    // x afterwards would give 1 x 4.
    ExpectBox(r->GetBounds(), {4, 0, 0}, {6, 2, 0});  // a quarter turn of a 2 x 2 box
}

TEST(RendererBounds, LinesShapesAndTheRest) {
    Engine engine;
    SceneObject* o = SceneObject::Create("drawn");
    o->GetTransform().SetPosition({10, 0, 0});

    auto* line = o->AddComponent<LineRenderer>();
    line->startWidth = 0.2f;
    line->endWidth = 0.4f;
    line->SetPositions({{0, 0, 0}});
    ExpectBox(line->GetBounds(), {10, 0, 0}, {10, 0, 0});  // one point draws nothing
    line->SetPositions({{0, 0, 0}, {2, -1, 0}, {1, 3, 1}});
    // The points are padded in x and y by half of the larger width, 0.4 / 2 = 0.2, so x runs from
    // 10 + 0 - 0.2 to 10 + 2 + 0.2. Depth gets no padding and stays 0..1.
    ExpectBox(line->GetBounds(), {9.8f, -1.2f, 0}, {12.2f, 3.2f, 1});
    line->useWorldSpace = true;
    // The points now count as world positions, so the object's offset of 10 drops out and the
    // padding stays.
    ExpectBox(line->GetBounds(), {-0.2f, -1.2f, 0}, {2.2f, 3.2f, 1});

    SceneObject* s = SceneObject::Create("shape", &o->GetTransform());
    auto* shape = s->AddComponent<SpriteShapeRenderer>();
    // A shape without points reports an empty box at its own position, here the one inherited from
    // its parent at x = 10.
    ExpectBox(shape->GetBounds(), {10, 0, 0}, {10, 0, 0});
    shape->points = {{-1, 0}, {3, 0}, {0, 2}};
    s->GetTransform().SetLocalScale({2, 2, 1});
    // Points are scaled before they are moved: x from -1..3 to -2..6 and then 8..16, y from 0..2
    // to 0..4.
    ExpectBox(shape->GetBounds(), {8, 0, 0}, {16, 4, 0});

    auto* particles = SceneObject::Create("fx", &o->GetTransform())->AddComponent<ParticleSystem>();
    ExpectBox(particles->GetBounds(), {10, 0, 0}, {10, 0, 0});
}

}  // namespace
}  // namespace Platform::Testing
