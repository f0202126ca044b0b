// Sliced and radial 90 / 180 images drawn by the off-screen software renderer, checked by
// pixel; and the border a picture carries beside its file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Bitmap.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Platform::Testing {
namespace {

// Renders real frames without a window and compares single pixels with expected colours. SetUp()
// builds the engine, its modules and a canvas; a test adds an image with MakeImage(), sets its
// fields, and calls Frame() to get the bitmap that At() samples. Fields changed between two calls
// of Frame() show in the second bitmap. The border test at the end stands apart: it needs no
// engine and works on files in a temporary directory.
class ImageDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>();
        RenderOptions o;
        o.target = RenderTarget::OffScreen;
        render_ = &engine_->AddModule<RenderModule>(o);
        engine_->AddModule<EventSystem>();
        // The driver is built from the engine, so it comes after the engine and both of its
        // modules.
        driver_.emplace(*engine_);
        // A canvas of one unit a pixel: its centre is the screen's (270, 480).
        SceneObject* c = SceneObject::Create("Canvas");
        // No CanvasScaler is added, which is what keeps canvas units equal to pixels.
        c->AddComponent<RectTransform>();
        c->AddComponent<Canvas>();
        canvas_ = c;
    }
    void TearDown() override {
        // The driver was built on the engine and has to go before it.
        driver_.reset();
        engine_.reset();
    }
    // The image is centred on the canvas, so a size of {200, 100} covers 270 ± 100 by 480 ± 50 on
    // the screen.
    Image* MakeImage(Vector2 size) {
        SceneObject* o = SceneObject::Create("Image", &canvas_->GetTransform());
        o->AddComponent<RectTransform>()->sizeDelta = size;
        return o->AddComponent<Image>();
    }
    std::shared_ptr<Bitmap> Frame() {
        // The capture has to be requested before the step, because the step draws the frame it is
        // taken from.
        render_->RequestCapture();
        driver_->Step();
        return render_->LastCapture();
    }
    // The colour at a screen point (y up) as 8-bit channels.
    static std::array<int, 3> At(const Bitmap& b, float x, float y) {
        // Bitmap rows count from the top while y counts upward, hence the flip: in a frame 960
        // high, y 435 reads row 524. The casts cut fractions off, so a point names the pixel it
        // lies in.
        Color c = b.GetPixel(static_cast<int>(x), b.Height() - 1 - static_cast<int>(y));
        return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                static_cast<int>(std::lround(c.b * 255))};
    }

    std::unique_ptr<Engine> engine_;
    // Borrowed from the engine, as it is the module AddModule() returned; it must not be used
    // after TearDown().
    RenderModule* render_ = nullptr;
    // Optional because it can only be built once SetUp() has an engine. Being declared after
    // engine_, it would also be destroyed first.
    std::optional<FixedStepDriver> driver_;
    SceneObject* canvas_ = nullptr;
};

using Rgb = std::array<int, 3>;

// A 30x30 picture of nine 10x10 cells, each its own colour, with a 10 pixel border all round.
const Color kCells[3][3] = {  // [row from the bottom][column]
    {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{0, 0, 1, 1}},
    {Color{1, 1, 0, 1}, Color{1, 0, 1, 1}, Color{0, 1, 1, 1}},
    {Color{1, 1, 1, 1}, Color{0.5f, 0.5f, 0.5f, 1}, Color{1, 0.5f, 0, 1}},
};
// Rounds just as At() does, so the two compare exactly: a channel of 0.5 is 127.5 and becomes 128
// in both.
Rgb Cell(int row, int col) {
    const Color& c = kCells[row][col];
    return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
            static_cast<int>(std::lround(c.b * 255))};
}
std::shared_ptr<Sprite> NineCells() {
    auto b = Bitmap::Create(30, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) b->SetPixel(x, y, kCells[2 - y / 10][x / 10]);
    auto s = Sprite::Create("cells", b);
    s->SetBorder({10, 10, 10, 10});
    return s;
}

TEST_F(ImageDrawTest, ASlicedImageKeepsItsCornersAndStretchesEdgesAndMiddle) {
    auto sprite = NineCells();
    Image* image = MakeImage({200, 100});  // screen x 170..370, y 430..530
    image->SetSprite(sprite.get());
    image->type = ImageType::Sliced;
    auto frame = Frame();
    // The outer samples lie 5 pixels inside the image's edges, in the middle of the 10 pixel
    // corners, and the inner ones at its centre.
    const float xs[3] = {175, 270, 365}, ys[3] = {435, 480, 525};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) EXPECT_EQ(At(*frame, xs[col], ys[row]), Cell(row, col)) << row << "," << col;
    // The corners stay ten pixels: just inside the border is the edge's colour.
    EXPECT_EQ(At(*frame, 182, 435), Cell(0, 1));
    // x 358 is 12 pixels in from the right edge at 370, just past the corner. Had the picture been
    // stretched evenly, the corner colour would reach about 67 pixels in.
    EXPECT_EQ(At(*frame, 358, 525), Cell(2, 1));
}

TEST_F(ImageDrawTest, BordersTooBigForTheRectangleShrinkInProportion) {
    auto sprite = NineCells();
    Image* image = MakeImage({10, 100});  // 20 pixels of border across 10: screen x 265..275
    image->SetSprite(sprite.get());
    image->type = ImageType::Sliced;
    auto frame = Frame();
    // Each border shrinks from 10 to 5 pixels, so the left column covers 265..270, the right one
    // 270..275, and nothing is left for the middle. The samples at 269 and 271 lie on either side
    // of that seam.
    EXPECT_EQ(At(*frame, 266, 480), Cell(1, 0));
    EXPECT_EQ(At(*frame, 269, 480), Cell(1, 0));
    EXPECT_EQ(At(*frame, 271, 480), Cell(1, 2));
    EXPECT_EQ(At(*frame, 274, 480), Cell(1, 2));

    // A sprite without a border draws whole, as a simple image.
    sprite->SetBorder({0, 0, 0, 0});
    image->GetComponent<RectTransform>()->sizeDelta = {300, 300};  // x 120..420, y 330..630
    frame = Frame();
    // Drawn whole, each cell is 100 pixels wide, so a point 50 pixels in is still the corner cell.
    // With the old border of 10 it would already show the middle one.
    EXPECT_EQ(At(*frame, 170, 380), Cell(0, 0));
    EXPECT_EQ(At(*frame, 270, 480), Cell(1, 1));
}

struct RadialCase {
    const char* name;
    FillMethod method;
    // The number's meaning depends on the method: for Radial90 it names a corner, for Radial180 a
    // side, as the case names spell out.
    int origin;
    float amount;
    bool clockwise;
    // Points of the 200x200 image as shares of it (0..1 from the bottom left).
    Vector2 filled, empty;
};
void PrintTo(const RadialCase& c, std::ostream* os) { *os << c.name; }

// A sweep turns about its origin. In the first case it starts at the left edge and goes clockwise
// through half of the quarter turn, up to the diagonal, so {0.2, 0.8} above it is filled and {0.8,
// 0.2} below it is not. Counter-clockwise starts at the bottom edge, and the two points swap.
const RadialCase kRadial[] = {
    {"Quarter_BottomLeft_Clockwise", FillMethod::Radial90, 0, 0.5f, true, {0.2f, 0.8f}, {0.8f, 0.2f}},
    {"Quarter_BottomLeft_CounterClockwise", FillMethod::Radial90, 0, 0.5f, false, {0.8f, 0.2f}, {0.2f, 0.8f}},
    {"Quarter_TopLeft_Clockwise", FillMethod::Radial90, 1, 0.25f, true, {0.6f, 0.95f}, {0.5f, 0.3f}},
    {"Quarter_TopRight_CounterClockwise", FillMethod::Radial90, 2, 0.5f, false, {0.2f, 0.8f}, {0.8f, 0.2f}},
    {"Quarter_BottomRight_Clockwise_Most", FillMethod::Radial90, 3, 0.9f, true, {0.5f, 0.5f}, {0.97f, 0.9f}},
    {"Half_Bottom_Clockwise", FillMethod::Radial180, 0, 0.5f, true, {0.2f, 0.5f}, {0.8f, 0.5f}},
    {"Half_Bottom_CounterClockwise", FillMethod::Radial180, 0, 0.5f, false, {0.8f, 0.5f}, {0.2f, 0.5f}},
    {"Half_Left_Clockwise_Quarter", FillMethod::Radial180, 1, 0.25f, true, {0.2f, 0.95f}, {0.9f, 0.6f}},
    {"Half_Top_CounterClockwise", FillMethod::Radial180, 2, 0.75f, false, {0.05f, 0.2f}, {0.95f, 0.8f}},
    {"Half_Right_Clockwise", FillMethod::Radial180, 3, 0.5f, true, {0.5f, 0.2f}, {0.5f, 0.8f}},
};

class RadialTable : public ImageDrawTest, public ::testing::WithParamInterface<RadialCase> {};

TEST_P(RadialTable, TheSweepCoversItsShareFromItsOrigin) {
    const RadialCase& c = GetParam();
    Image* image = MakeImage({200, 200});  // screen x 170..370, y 380..580
    image->type = ImageType::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillAmount = c.amount;
    image->fillClockwise = c.clockwise;
    auto frame = Frame();
    // Turns a share of the image into a screen point: {0.2, 0.8} becomes 170 + 40, 380 + 160,
    // which is (210, 540).
    auto at = [&](Vector2 p) { return At(*frame, 170 + p.x * 200, 380 + p.y * 200); };
    // The image has no sprite and draws as plain white; where the sweep does not reach, the black
    // background shows.
    EXPECT_EQ(at(c.filled), (Rgb{255, 255, 255}));
    EXPECT_EQ(at(c.empty), (Rgb{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RadialTable, ::testing::ValuesIn(kRadial),
                         [](const ::testing::TestParamInfo<RadialCase>& i) { return std::string(i.param.name); });

TEST(SpriteBorderTest, APictureCarriesItsBorderBesideItsFile) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("quellbrook-border-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(dir);
    std::string error;
    ASSERT_TRUE(Bitmap::Create(40, 40, Color::Red())->SavePng(dir / "panel.png", error)) << error;
    ASSERT_TRUE(Bitmap::Create(40, 40, Color::Red())->SavePng(dir / "bad.png", error)) << error;
    // The border file is named after the whole picture file, extension included. The temporary
    // stream closes at the end of the statement, so the text is on disk before LoadFile() reads
    // it.
    std::ofstream(dir / "panel.png.border") << "12 8 12.5 -3\n";
    std::ofstream(dir / "bad.png.border") << "12 8 x";
    auto panel = Sprite::LoadFile(dir / "panel.png");
    EXPECT_EQ(panel->Border().x, 12);
    EXPECT_EQ(panel->Border().y, 8);
    EXPECT_EQ(panel->Border().z, 12.5f);
    EXPECT_EQ(panel->Border().w, 0);  // a negative count is none
    // Recording starts after the good picture has loaded, so the error found below belongs to the
    // bad one.
    LogRecorder log;
    auto bad = Sprite::LoadFile(dir / "bad.png");
    // The first two numbers are readable, yet none is kept: a malformed border counts as no
    // border, and the picture still loads.
    EXPECT_EQ(bad->Border().x, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad.png.border"));
    Vector4 out;
    // Exactly four numbers are needed, and any whitespace may separate or surround them.
    EXPECT_FALSE(Sprite::ParseBorder("1 2 3", out));
    EXPECT_FALSE(Sprite::ParseBorder("1 2 3 4 5", out));
    EXPECT_TRUE(Sprite::ParseBorder(" 1\t2\n3 4 ", out));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace Platform::Testing
