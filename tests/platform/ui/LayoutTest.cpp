// Layout rectangles, the canvas scaler, and screen <-> world <-> canvas conversion.
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransformUtility.h"
#include "tests/platform/ui/UiFixture.h"

namespace Platform::Testing {
namespace {

// Checks positions as plain numbers, mostly from tables whose rows hold inputs and hand-worked
// results. Rectangle tests read corners and local positions directly, without running a frame.
// Tests of canvas scaling and of points on a canvas first call driver_->Step(), because the scale
// and the canvas size are worked out during a frame. The conversion test sends points through a
// camera and back, then asks for the same box on an overlay canvas and on a camera canvas.
class LayoutTest : public UiFixture {};

// Compares x and y only; z is left out because the expected values are flat.
void ExpectNear(Vector3 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

struct RectCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    // Within a 1000x500 parent whose pivot is its centre.
    Vector2 expectMin, expectMax;
};
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

// Size is the span between the anchors plus sizeDelta, so a stretched box with -40 is 1000 - 40 =
// 960 wide. For BottomStrip the anchors lie on the parent's lower edge at -250; the pivot is the
// strip's own lower edge, moved up by 10, so it runs from -240 to -160.
const RectCase kRects[] = {
    {"CentredBox", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {-50, -25}, {50, 25}},
    {"MovedBox", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, -20}, {-40, -45}, {60, 5}},
    {"PivotAtCorner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {0, 0}, {100, 50}},
    {"AnchoredTopRight", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {0, 0}, {400, 200}, {500, 250}},
    {"StretchedFull", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-500, -250}, {500, 250}},
    {"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {-480, -240}, {480, 240}},
    {"BottomStrip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 10}, {-500, -240}, {500, -160}},
};

class RectTable : public UiFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTable, CornersFollowAnchorsPivotAndSize) {
    const RectCase& c = GetParam();
    SceneObject* root = SceneObject::Create("Parent");
    auto* parent = root->AddComponent<RectTransform>();
    // The parent has no canvas and stays at the origin unscaled, so the child's world corners can
    // be compared with coordinates in the parent.
    parent->sizeDelta = {1000, 500};
    SceneObject* child = SceneObject::Create("Child", &root->GetTransform());
    auto* r = child->AddComponent<RectTransform>();
    r->anchorMin = c.anchorMin;
    r->anchorMax = c.anchorMax;
    r->pivot = c.pivot;
    r->sizeDelta = c.sizeDelta;
    r->anchoredPosition = c.anchoredPosition;
    Vector3 w[4];
    r->GetWorldCorners(w);
    // Corners run round the box from the bottom left, so 0 and 2 are opposite and fix the whole
    // rectangle.
    ExpectNear(w[0], c.expectMin, "bottom left");
    ExpectNear(w[2], c.expectMax, "top right");
}

INSTANTIATE_TEST_SUITE_P(Cases, RectTable, ::testing::ValuesIn(kRects),
                         [](const ::testing::TestParamInfo<RectCase>& i) { return std::string(i.param.name); });

TEST_F(LayoutTest, MovingTheTransformMovesTheRectangleAndAResizedParentKeepsTheAnchoring) {
    SceneObject* root = SceneObject::Create("Parent");
    auto* parent = root->AddComponent<RectTransform>();
    parent->sizeDelta = {1000, 500};
    SceneObject* child = SceneObject::Create("Child", &root->GetTransform());
    auto* r = child->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {1, 0.5f};
    r->sizeDelta = {100, 100};
    r->SetAnchoredPosition({-50, 0});
    // The anchor is the middle of the parent's right edge, x 500, and 500 - 50 = 450.
    EXPECT_FLOAT_EQ(child->GetTransform().LocalPosition().x, 450);

    // A tween writes the local position: the anchored position follows it.
    child->GetTransform().SetLocalPosition({400, 10, 0});
    // Worked backwards from the same anchor: 400 - 500 = -100.
    EXPECT_EQ(r->AnchoredPosition(), Vector2(-100, 10));

    // The parent grows: the child stays 100 left of the right edge.
    parent->sizeDelta = {2000, 500};
    // sizeDelta is a plain field and no frame runs here, so Sync() is what applies the parent's
    // new size. The right edge is now at 1000, which puts the child at 900.
    r->Sync();
    EXPECT_FLOAT_EQ(child->GetTransform().LocalPosition().x, 900);
    r->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 300);
    EXPECT_FLOAT_EQ(r->Size().x, 300);
}

struct ScalerCase {
    const char* name;
    int width, height;
    float match;
    float expected;
};
void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.name; }

class ScalerTable : public UiFixture, public ::testing::WithParamInterface<ScalerCase> {};

// The rows imply a reference size of 1080 by 1920, as 540 wide and 960 high each give 0.5. A match
// between 0 and 1 blends the two ratios by powers: halfway between 1.0 and 0.5 is the square root
// of 0.5, about 0.707, not 0.75.
const ScalerCase kScalers[] = {
    {"PhoneByWidth", 540, 960, 0.0f, 0.5f},
    {"WideByWidth", 1080, 960, 0.0f, 1.0f},
    {"WideByHeight", 1080, 960, 1.0f, 0.5f},
    {"WideHalfway", 1080, 960, 0.5f, 0.70710678f},
    {"MatchOutOfRangeIsClamped", 1080, 960, 7.0f, 0.5f},
};

TEST_P(ScalerTable, CanvasScaleMatchesWidthOrHeight) {
    const ScalerCase& c = GetParam();
    // The screen size and the match value must both be set before the step that computes the
    // scale.
    RenderModule::Require().SetScreenSize(c.width, c.height);
    SceneObject* canvas = MakeCanvas("Canvas");
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
    driver_->Step();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), c.expected, 1e-5f);
    Vector2 size = canvas->GetComponent<RectTransform>()->Size();
    // Canvas size times scale must give back the screen: at 0.5, a 1080 by 960 screen has a canvas
    // of 2160 by 1920.
    EXPECT_NEAR(size.x * c.expected, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(size.y * c.expected, static_cast<float>(c.height), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScalerTable, ::testing::ValuesIn(kScalers),
                         [](const ::testing::TestParamInfo<ScalerCase>& i) { return std::string(i.param.name); });

TEST_F(LayoutTest, ScreenWorldAndCanvasPointsConvert) {
    SceneObject* camObj = SceneObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->GetTransform().SetPosition({2, 1, -10});
    auto* cam = camObj->AddComponent<Camera>();
    // The field is half the visible height, so one unit is 96 pixels.
    cam->orthographicSize = 5;  // 10 units over 960 pixels
    ASSERT_EQ(Camera::Main(), cam);

    // Screen z is the distance in front of the camera, so 15 from a camera at -10 gives world z 5.
    // The top edge is 480 pixels above the centre, 5 units, hence y 1 + 5 = 6.
    struct Point {
        Vector3 screen;
        Vector3 world;
    } points[] = {
        {{270, 480, 0}, {2, 1, -10}},
        {{270, 960, 0}, {2, 6, -10}},
        {{0, 0, 0}, {2 - 270 * 10.0f / 960, -4, -10}},
        {{270, 480, 15}, {2, 1, 5}},  // a depth in front of the camera
    };
    for (const Point& p : points) {
        Vector3 w = cam->ScreenToWorldPoint(p.screen);
        EXPECT_NEAR(w.x, p.world.x, 1e-4f);
        EXPECT_NEAR(w.y, p.world.y, 1e-4f);
        EXPECT_NEAR(w.z, p.world.z, 1e-4f);
        // Converting back must return the starting pixel, which ties the two directions together.
        Vector3 s = cam->WorldToScreenPoint(w);
        EXPECT_NEAR(s.x, p.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, p.screen.y, 1e-2f);
    }

    // Overlay canvas: screen points need no camera.
    SceneObject* overlay = MakeCanvas("Overlay");
    RectTransform* box = MakeRect("Box", overlay, {100, 200}, {200, 200});
    // The canvas needs a frame to take its size and scale before points on it can be converted.
    driver_->Step();
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box, Screen({150, 250}), nullptr, local));
    // Local points are measured from the box's pivot, its centre at (100, 200), so (150, 250)
    // becomes (50, 50).
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 50, 1e-3f);

    // Camera canvas: the same box seen through the camera converts to the same local point.
    SceneObject* camCanvas = MakeCanvas("CameraCanvas");
    camCanvas->GetComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
    // This camera is away from the origin, so the result is right only if its position is taken
    // into account.
    camCanvas->GetComponent<Canvas>()->worldCamera.Reset(cam);
    RectTransform* box2 = MakeRect("Box", camCanvas, {100, 200}, {200, 200});
    driver_->Step();
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*box2, Screen({150, 250}), cam, local));
    EXPECT_NEAR(local.x, 50, 1e-2f);
    EXPECT_NEAR(local.y, 50, 1e-2f);
    // The box covers x 0..200, so its centre is inside and x 250 is outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*box2, Screen({100, 200}), cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*box2, Screen({250, 200}), cam));
}

TEST_F(LayoutTest, LabelIsATextDisplay) {
    SceneObject* canvas = MakeCanvas("Canvas");
    auto* label = MakeRect("Label", canvas, {0, 0}, {100, 100})->GetSceneObject().AddComponent<Label>();
    // The lookup goes by interface and starts at the canvas, so it has to reach the label on the
    // child object.
    ITextDisplay* display = canvas->GetComponentInChildren<ITextDisplay>();
    // The cast compares both pointers as the interface type, since a base class part may have a
    // different address from the whole object.
    ASSERT_EQ(display, static_cast<ITextDisplay*>(label));
    display->SetDisplayedText("Level 12");
    EXPECT_EQ(label->Text(), "Level 12");
    EXPECT_EQ(display->DisplayedText(), "Level 12");
}

}  // namespace
}  // namespace Platform::Testing
