// What a canvas draws besides images and labels, by the off-screen software renderer: a
// skeleton graphic and a particle system in canvas order, an image showing its animator's
// pose; and the grid layout group's cells.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>

#include "platform/animation/Animator.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Assets.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Bitmap.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SkeletonGraphic.h"
#include "tests/platform/ui/OffScreenCanvas.h"

namespace Platform::Testing {
namespace {

// Builds small canvases, renders them off screen and checks single pixels, or reads the layout
// back directly. The helpers add boxes, tinted images and a coin under the canvas; Frame() then
// gives a bitmap, and At() reads it at a point. Objects are drawn in the order they were added, so
// the order of helper calls decides what covers what. The expected points follow from half sizes
// around the centre at (270, 480).
class CanvasDrawTest : public OffScreenCanvasTest {
protected:
    void SetUp() override {
        OffScreenCanvasTest::SetUp();
        // The fixture owns this sprite. Images and the particle system are given only the raw
        // pointer.
        white_ = Sprite::Create("white", Solid(Color::White()));
    }
    static std::shared_ptr<Bitmap> Solid(Color c) {
        auto b = Bitmap::Create(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) b->SetPixel(x, y, c);
        return b;
    }
    // Without a parent the box goes directly under the canvas, after the boxes already there, and
    // so is drawn over them.
    SceneObject* Box(const char* name, Vector2 size, Transform* parent = nullptr) {
        SceneObject* o = SceneObject::Create(name, parent ? parent : &canvas_->GetTransform());
        o->AddComponent<RectTransform>()->sizeDelta = size;
        return o;
    }
    // The sprite is white, so the tint alone decides the colour that shows.
    Image* Plain(const char* name, Vector2 size, Color color) {
        Image* i = Box(name, size)->AddComponent<Image>();
        i->SetSprite(white_.get());
        i->color = color;
        return i;
    }
    SkeletonGraphic* Coin(Vector2 size) {
        SceneObject* o = Box("Coin", size);
        auto* ske = o->AddComponent<SkeletonAnimation>();
        ske->SetSkeletonData(Resources::Load<SkeletonData>("Skeletons/Coin"));
        return o->AddComponent<SkeletonGraphic>();
    }
    // Turns y over, because the bitmap counts its rows from the opposite edge: in a bitmap 960
    // high, y 480 reads row 479. Fractions of a pixel are cut off.
    static Color At(const Bitmap& b, float x, float y) { return b.GetPixel(static_cast<int>(x), b.Height() - 1 - static_cast<int>(y)); }
    // The limits are loose enough for shading in the coin's picture, yet no colour can pass both
    // this test and Blue, since one needs blue below 0.5 and the other above 0.9.
    static bool Yellowish(Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.5f; }
    static bool Blue(Color c) { return c.b > 0.9f && c.r < 0.1f && c.g < 0.1f; }

    std::shared_ptr<Sprite> white_;
};

TEST_F(CanvasDrawTest, ASkeletonGraphicDrawsInCanvasOrderInsideItsRectangle) {
    Plain("Under", {400, 400}, {0, 0, 1, 1});
    Coin({200, 100});  // a square coin fitted in 200x100: 100x100 about the centre
    auto frame = Frame();
    EXPECT_TRUE(Yellowish(At(*frame, 270, 480))) << "drawn over the image before it";
    EXPECT_TRUE(Blue(At(*frame, 270 + 80, 480))) << "kept its aspect inside the rectangle";
    // An image after it in the hierarchy covers it.
    Plain("Over", {60, 60}, {0, 0, 1, 1});
    frame = Frame();
    EXPECT_TRUE(Blue(At(*frame, 270, 480)));
    // 40 from the centre is past the cover's half size of 30 but within the coin's 50.
    EXPECT_TRUE(Yellowish(At(*frame, 270, 480 + 40)));
}

TEST_F(CanvasDrawTest, AnImageShowsItsAnimatorsScalePulse) {
    Plain("Back", {400, 400}, {0, 0, 1, 1});
    auto original = SceneObject::CreateDetached("Icon");
    original->AddComponent<RectTransform>()->sizeDelta = {100, 100};
    original->AddComponent<Image>()->SetSprite(white_.get());
    AnimatorParameter scale;
    scale.name = "scale";
    scale.effect = "scale";
    scale.effectDuration = 1.0f;
    original->AddComponent<Animator>()->parameters.push_back(scale);
    SceneObject* icon = Instantiate(*original, &canvas_->GetTransform());
    auto frame = Frame();
    // The icon reaches 50 from the centre at rest, so 54 still shows the blue behind it.
    EXPECT_TRUE(Blue(At(*frame, 270 + 54, 480))) << "at rest: 100 wide";
    auto* animator = icon->GetComponent<Animator>();
    animator->SetBool("scale", true);
    ASSERT_TRUE(driver_->StepUntil([&] { return animator->Pose().scale > 1.1f; }, 120));
    const float s = animator->Pose().scale;
    frame = Frame();
    // The pose is read again because it may have moved on while the frame was made. With a scale
    // above 1.08 the half width is over 54, so the point 2 inside the edge lies beyond the resting
    // 50.
    const float half = 50.0f * animator->Pose().scale;
    ASSERT_GT(animator->Pose().scale, 1.08f) << s;
    EXPECT_EQ(At(*frame, 270 + half - 2, 480).b, 1.0f);
    EXPECT_LT(At(*frame, 270 + half - 2, 480).r, 1.1f);
    // Red is what tells the white icon from the blue image behind it; the blue channel is full in
    // both.
    EXPECT_GT(At(*frame, 270 + half - 2, 480).r, 0.9f) << "the white image reaches past its rest size";
    // A disabled animator shows nothing.
    animator->SetEnabled(false);
    frame = Frame();
    EXPECT_TRUE(Blue(At(*frame, 270 + 54, 480)));
}

TEST_F(CanvasDrawTest, AParticleSystemUnderACanvasDrawsWithItNotInTheWorld) {
    SceneObject* fx = Box("Effect", {10, 10});
    auto* particles = fx->AddComponent<ParticleSystem>();
    particles->sprite = white_.get();
    particles->startSize = 80;
    // No speed, no gravity and a long life keep the single particle at the centre, 40 in each
    // direction.
    particles->startSpeed = 0;
    particles->gravityModifier = 0;
    particles->startLifetime = 10;
    particles->playOnAwake = false;
    driver_->Step();  // the canvas is laid out: the effect stands at the screen's centre
    particles->Emit(1);
    Plain("Over", {40, 40}, {0, 0, 1, 1});
    auto frame = Frame();
    EXPECT_TRUE(particles->DrawnByCanvas());
    EXPECT_TRUE(Blue(At(*frame, 270, 480))) << "the image after it covers it";
    // 30 out is past the covering image's 20 and inside the particle's 40.
    EXPECT_GT(At(*frame, 270 + 30, 480).r, 0.5f) << "the particle around it";
}

TEST_F(CanvasDrawTest, AGridPlacesActiveChildrenInCellsAndFitsItsHeight) {
    SceneObject* grid = Box("Grid", {330, 10});
    auto* rect = grid->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->padding = {5, 5, 5, 5};
    layout->cellSize = {100, 50};
    layout->spacing = {10, 10};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(Box("Cell", {20, 20}, &grid->GetTransform())->GetComponent<RectTransform>());
    cells[2]->GetSceneObject().SetActive(false);
    driver_->Step();
    // Three cells and two gaps take 320, exactly the 330 width less the padding. Five active
    // children therefore fill two rows, which gives the height below.
    EXPECT_EQ(layout->ColumnCount(), 3);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, 5 + 50 + 10 + 50 + 5);
    // Top left of each placed cell, from the grid's top left; the inactive one keeps its place.
    const std::array<Vector2, 5> want = {Vector2{5, 5}, {115, 5}, {225, 5}, {5, 65}, {115, 65}};
    // k counts the placed cells and i all children, so the child after the inactive one is
    // expected in the third cell.
    int k = 0;
    for (int i = 0; i < 6; ++i) {
        if (i == 2) continue;
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->sizeDelta, (Vector2{100, 50}));
        const Vector2 p = cells[i]->AnchoredPosition();
        // The position is that of the cell's centre, with y pointing up. The second cell stands at
        // x 5 + 100 + 10 + 50 = 165, and taking off half its width gives 115.
        EXPECT_FLOAT_EQ(p.x - 50, want[k].x);
        EXPECT_FLOAT_EQ(-p.y - 25, want[k].y);
        ++k;
    }
    // The inactive child is not resized to the cell size.
    EXPECT_EQ(cells[2]->sizeDelta, (Vector2{20, 20}));
}

}  // namespace
}  // namespace Platform::Testing
