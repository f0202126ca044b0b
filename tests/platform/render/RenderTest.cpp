// What the renderers put on screen, checked pixel by pixel in an off-screen software target
// (no window needed), and how they cope with missing pictures.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Assets.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SkeletonRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteShape.h"
#include "platform/render/SpriteShapeRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace Platform::Testing {
namespace {

namespace fs = std::filesystem;

// Makes the missing folders first. Binary mode writes the text byte for byte, and the temporary
// stream closes at the end of the statement, so the file can be read straight away.
void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// A temporary assets folder with a red PNG, a blue SVG, a broken PNG and a scene using them.
class RenderTest : public ::testing::Test {
public:
    void SetUp() override {
        // The test's name in the path gives each test of a run its own folder. Whatever an earlier
        // run left there is removed before the files are written.
        root_ = fs::temp_directory_path() / ("quellbrook-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "resources/sprites");
        std::string error;
        // A fatal check in the set-up also skips the test's body, so no test runs without its
        // picture.
        ASSERT_TRUE(Bitmap::Create(100, 100, Color::Red())->SavePng(root_ / "resources/sprites/red.png", error)) << error;
        WriteFile(root_ / "resources/sprites/blue.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50'><rect width='50' height='50' fill='#0000ff'/></svg>");
        // A file that exists but cannot be decoded, as opposed to one that is not there at all.
        WriteFile(root_ / "resources/sprites/broken.png", "not a picture");
        WriteFile(root_ / "settings/Layers.json", "{\"layers\": {\"0\": \"Default\"}}");
    }
    void TearDown() override {
        // The driver refers to the engine and goes first, then the engine, then the folder it
        // loads from.
        driver_.reset();
        engine_.reset();
        fs::remove_all(root_);
    }
    // Kept out of the set-up so that a test can add files to the folder first and choose its
    // target.
    void Start(RenderTarget target = RenderTarget::OffScreen) {
        engine_ = std::make_unique<Engine>(EngineOptions{.assetsRoot = root_});
        RenderOptions o;
        o.target = target;
        render_ = &engine_->AddModule<RenderModule>(o);
        driver_.emplace(*engine_);
        AddCamera();
    }
    // Separate from Start because loading a scene removes the camera; a test that does so calls
    // this again, which also points camera_ at the new one.
    void AddCamera() {
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        camera_ = cam->AddComponent<Camera>();
        camera_->backgroundColor = Color::Black();
    }
    // Asks for the capture before the step, so the picture returned is the one that step drew.
    // Each call moves the engine on by a frame.
    std::shared_ptr<Bitmap> Frame() {
        render_->RequestCapture();
        driver_->Step();
        return render_->LastCapture();
    }
    // The pixel at a screen point (y up), as 8-bit channels.
    static std::array<int, 3> At(const Bitmap& b, int x, int y) {
        // Screen y runs up while the bitmap's rows run down from the top. Rounding is to the
        // nearest value with halves going up, so a channel of 0.5 reads as 128.
        Color c = b.GetPixel(x, b.Height() - 1 - y);
        return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                static_cast<int>(std::lround(c.b * 255))};
    }

    fs::path root_;
    std::unique_ptr<Engine> engine_;
    RenderModule* render_ = nullptr;
    // Belongs to the scene, so it is stale once another scene is loaded, until AddCamera runs
    // again.
    Camera* camera_ = nullptr;
    std::optional<FixedStepDriver> driver_;
};

using Rgb = std::array<int, 3>;

TEST_F(RenderTest, SpritesShapesAndLinesLandWhereTheCameraSeesThem) {
    Start();
    // 540x960 pixels over 10 units of height: 96 pixels a unit, the origin at (270, 480).
    SceneObject* s = SceneObject::Create("Sprite");
    auto* sr = s->AddComponent<SpriteRenderer>();
    sr->sprite.Reset(Resources::Load<Sprite>("sprites/red.png"));  // 100 px at 100 px a unit: 1x1
    s->GetTransform().SetPosition({-1, 2, 0});

    SceneObject* shape = SceneObject::Create("Shape");
    auto* ssr = shape->AddComponent<SpriteShapeRenderer>();
    ssr->points = {{0, 0}, {2, 0}, {2, 1}, {1, 0.5f}, {0, 1}};  // concave: a notch in the top edge
    ssr->color = Color::Green();
    shape->GetTransform().SetPosition({0, -3, 0});

    SceneObject* line = SceneObject::Create("Line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->positions = {{-2, -1, 0}, {2, -1, 0}};
    lr->startWidth = lr->endWidth = 0.5f;
    lr->colorGradient.colorKeys = {{Color::White(), 0}, {Color::Blue(), 1}};

    auto frame = Frame();
    ASSERT_TRUE(frame);
    // The sprite is 96 pixels wide, so its edge is 48 from its centre and the next sample, at 60,
    // is on the background.
    EXPECT_EQ(At(*frame, 270 - 96, 480 + 2 * 96), (Rgb{255, 0, 0}));       // sprite centre
    EXPECT_EQ(At(*frame, 270 - 96 + 60, 480 + 2 * 96), (Rgb{0, 0, 0}));    // past its edge
    EXPECT_EQ(At(*frame, 270 + 20, 480 - 3 * 96 + 10), (Rgb{0, 255, 0}));  // inside the fill
    // The point is (1, 0.94) in the shape's own units, above the notch's tip at (1, 0.5). A fill
    // of the convex hull would paint it.
    EXPECT_EQ(At(*frame, 270 + 96, 480 - 3 * 96 + 90), (Rgb{0, 0, 0}));    // in the notch
    // Three pixels in from each end of a 384-pixel line is under one percent of the gradient, so
    // the colours are nearly pure.
    Rgb start = At(*frame, 270 - 2 * 96 + 3, 480 - 96), end = At(*frame, 270 + 2 * 96 - 3, 480 - 96);
    EXPECT_GT(start[0], 240);  // white at the start...
    EXPECT_LT(end[0], 15);     // ...blue at the end
    EXPECT_GT(end[2], 240);
}

TEST_F(RenderTest, AShapeTilesItsProfilesFillTextureAndEveryShapeSeesAChangeToIt) {
    // A 50-pixel tile, red on its left half and blue on its right: half a unit at 100 a unit.
    WriteFile(root_ / "resources/sprites/halves.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50'><rect width='25' height='50' fill='#ff0000'/>"
              "<rect x='25' width='25' height='50' fill='#0000ff'/></svg>");
    WriteFile(root_ / "resources/Shapes/Fill.json", R"({"type": "Platform.SpriteShape", "fields": {"fillTexture": "sprites/halves.svg"}})");
    Start();
    SpriteShape* profile = Resources::Load<SpriteShape>("Shapes/Fill");
    ASSERT_NE(profile, nullptr);
    // Both shapes are given the same profile object, which the last part of the test changes once
    // for the two of them.
    auto make = [&](Vector3 at) {
        SceneObject* o = SceneObject::Create("Backdrop");
        auto* r = o->AddComponent<SpriteShapeRenderer>();
        r->points = {{0, 0}, {2, 0}, {2, 1}, {1, 0.5f}, {0, 1}};  // concave: a notch in the top edge
        r->spriteShape.Reset(profile);
        o->GetTransform().SetPosition(at);
    };
    make({0, -3, 0});
    make({-2.5f, 1, 0});
    // 96 pixels a unit, the origin at (270, 480): a tile is 48 pixels, half a tile 24.
    auto frame = Frame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(At(*frame, 270 + 10, 480 - 3 * 96 + 10), (Rgb{255, 0, 0}));       // first tile, left half
    EXPECT_EQ(At(*frame, 270 + 36, 480 - 3 * 96 + 10), (Rgb{0, 0, 255}));       // its right half
    // 58 pixels across is 10 into the second tile and 60 up is 12 into the second row, so it is
    // red again. It is still below the slanting top edge.
    EXPECT_EQ(At(*frame, 270 + 48 + 10, 480 - 3 * 96 + 60), (Rgb{255, 0, 0}));  // the next tile over and up
    EXPECT_EQ(At(*frame, 270 + 96, 480 - 3 * 96 + 90), (Rgb{0, 0, 0}));         // in the notch
    // The second shape's corner is at pixel (30, 576), and the sample is 10 in from it each way.
    // Both shapes stand a whole number of half-unit tiles from the origin, so a tile starts at
    // each corner.
    const int otherX = 270 - static_cast<int>(2.5f * 96) + 10, otherY = 480 + 96 + 10;
    EXPECT_EQ(At(*frame, otherX, otherY), (Rgb{255, 0, 0}));

    WriteFile(root_ / "resources/sprites/green.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='50'><rect width='50' height='50' fill='#00ff00'/></svg>");
    // Changed through the profile alone. Both shapes must turn green on the next frame, so neither
    // may hold on to a fill made from the old texture.
    profile->SetFillTexture(Resources::Load<Sprite>("sprites/green.svg"));
    frame = Frame();
    EXPECT_EQ(At(*frame, 270 + 36, 480 - 3 * 96 + 10), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(*frame, otherX, otherY), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(*frame, 270 + 96, 480 - 3 * 96 + 90), (Rgb{0, 0, 0}));
}

TEST_F(RenderTest, ATiledShapeOfAnySizeDrawsWhole) {
    // Rounding at the tiles' edges must not push a texture coordinate out of the picture,
    // which would lose the whole shape.
    WriteFile(root_ / "resources/sprites/tile.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='256' height='256'><rect width='256' height='256' fill='#ff0000'/></svg>");
    WriteFile(root_ / "resources/Shapes/Fill.json", R"({"type": "Platform.SpriteShape", "fields": {"fillTexture": "sprites/tile.svg"}})");
    Start();
    // A tile is 256 pixels or 2.56 units, so none of these squares is a whole number of tiles
    // wide. The largest, 14.6 units, reaches beyond the screen.
    for (float e : {2.0f, 2.8f, 3.0f, 4.0f, 6.0f, 7.3f}) {
        SCOPED_TRACE(e);
        SceneObject* o = SceneObject::Create("Backdrop");
        auto* r = o->AddComponent<SpriteShapeRenderer>();
        r->points = {{-e, -e}, {e, -e}, {e, e}, {-e, e}};
        r->spriteShape.Reset(Resources::Load<SpriteShape>("Shapes/Fill"));
        auto frame = Frame();
        EXPECT_EQ(At(*frame, 270 + 48, 480 + 48), (Rgb{255, 0, 0}));
        // 150 pixels is 1.56 units, still inside the smallest square, which reaches 2 units from
        // its centre.
        EXPECT_EQ(At(*frame, 270 - 150, 480 - 150), (Rgb{255, 0, 0}));
        Destroy(o);
        // Lets the destruction take effect, so that the old square cannot cover for a next one
        // that fails to draw.
        driver_->Step();
    }
}

TEST_F(RenderTest, AShapeWithoutAFillTextureOrWithTooManyTilesTakesItsColour) {
    WriteFile(root_ / "resources/sprites/dot.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1'><rect width='1' height='1' fill='#ff0000'/></svg>");
    WriteFile(root_ / "resources/Shapes/Bare.json", R"({"type": "Platform.SpriteShape", "fields": {}})");
    WriteFile(root_ / "resources/Shapes/Dots.json", R"({"type": "Platform.SpriteShape", "fields": {"fillTexture": "sprites/dot.svg"}})");
    Start();
    auto make = [&](const char* profile, Vector3 at) {
        SceneObject* o = SceneObject::Create("Shape");
        auto* r = o->AddComponent<SpriteShapeRenderer>();
        r->points = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        r->color = Color::Green();
        // Neither profile can be tiled here: one has no texture and the other would need too many
        // tiles. The renderer's own colour, green, has to show instead of the texture's red.
        r->spriteShape.Reset(Resources::Load<SpriteShape>(profile));
        o->GetTransform().SetPosition(at);
    };
    make("Shapes/Bare", {-2, 0, 0});
    make("Shapes/Dots", {1, 0, 0});  // a hundredth of a unit a tile: 10,000 tiles
    // Starts after the loading, so it counts just the warnings of the frames that follow.
    LogRecorder log;
    auto frame = Frame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(At(*frame, 270 - 2 * 96 + 48, 480 + 48), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(*frame, 270 + 96 + 48, 480 + 48), (Rgb{0, 255, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "tiles"));
    // The shape is still there for a second frame, but its warning must not be repeated.
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << "said once";
}

TEST_F(RenderTest, SortingLayerThenOrderDecidesWhatIsOnTop) {
    Start();
    auto make = [&](const char* layer, int order, Color c) {
        SceneObject* o = SceneObject::Create("S");
        auto* r = o->AddComponent<SpriteShapeRenderer>();
        r->points = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        r->color = c;
        r->sortingLayerName = layer;
        r->sortingOrder = order;
    };
    // Made first and with the lowest order, so only its layer can put it on top. Going by order
    // alone would show red, and going by creation would show green.
    make("Foreground", 0, Color::Blue());
    make("Default", 100, Color::Red());
    make("Default", 5, Color::Green());
    auto frame = Frame();
    EXPECT_EQ(At(*frame, 270, 480), (Rgb{0, 0, 255}));
}

TEST_F(RenderTest, TiledSpriteReportsAndDrawsItsAuthoredSize) {
    Start();
    SceneObject* s = SceneObject::Create("Pin");
    auto* sr = s->AddComponent<SpriteRenderer>();
    sr->sprite.Reset(Resources::Load<Sprite>("sprites/blue.svg"));  // 50 px: half a unit
    EXPECT_EQ(sr->Size(), Vector2(0.5f, 0.5f));
    sr->drawMode = SpriteDrawMode::Tiled;
    sr->size = {3, 0.5f};
    // In tiled mode the authored size counts, not the picture's own half unit.
    EXPECT_EQ(sr->Size(), Vector2(3, 0.5f));
    auto frame = Frame();
    EXPECT_EQ(At(*frame, 270 + 140, 480), (Rgb{0, 0, 255}));  // 1.46 units right: still inside
    EXPECT_EQ(At(*frame, 270 + 150, 480), (Rgb{0, 0, 0}));    // past 1.5
    sr->flipX = true;
    sr->color = Color(1, 1, 1, 0.5f);
    frame = Frame();
    // The strip is centred on its object, so it reaches as far to the left. Blue at half strength
    // is 127.5, which rounds to 128.
    EXPECT_EQ(At(*frame, 270 - 140, 480)[2], 128);  // half-transparent blue over black
}

TEST_F(RenderTest, MaterialOffsetScrollsThePictureRoundAndCameraAspectFollowsTheScreen) {
    // 2 by 1 units (192 by 96 px): red on the left half, blue on the right; then 1 by 2 units,
    // red on the bottom half, blue on the top.
    WriteFile(root_ / "resources/sprites/wide.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100'><rect width='100' height='100' "
              "fill='#ff0000'/><rect x='100' width='100' height='100' fill='#0000ff'/></svg>");
    // SVG's y runs down, so the rectangle without a y is the top half and the one at y = 100 the
    // bottom.
    WriteFile(root_ / "resources/sprites/tall.svg",
              "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='200'><rect width='100' height='100' "
              "fill='#0000ff'/><rect y='100' width='100' height='100' fill='#ff0000'/></svg>");
    Start();
    EXPECT_FLOAT_EQ(camera_->Aspect(), 540.0f / 960.0f);
    SceneObject* s = SceneObject::Create("Background");
    auto* sr = s->AddComponent<SpriteRenderer>();
    sr->sprite.Reset(Resources::Load<Sprite>("sprites/wide.svg"));
    const Rgb red{255, 0, 0}, blue{0, 0, 255};
    // Samples at the quarters' middles, left to right (or bottom to top).
    auto across = [&](bool alongY) {
        auto frame = Frame();
        std::array<Rgb, 4> out{};
        for (int i = 0; i < 4; ++i)
            out[static_cast<size_t>(i)] = alongY ? At(*frame, 270, 384 + 24 + 48 * i) : At(*frame, 174 + 24 + 48 * i, 480);
        return out;
    };
    EXPECT_EQ(across(false), (std::array<Rgb, 4>{red, red, blue, blue}));
    // An offset moves what is drawn the other way, and wraps round; whole turns change nothing.
    for (float x : {0.25f, 1.25f, -0.75f}) {
        SCOPED_TRACE(x);
        sr->SharedMaterial()->mainTextureOffset = {x, 0};
        EXPECT_EQ(across(false), (std::array<Rgb, 4>{red, blue, blue, red}));
    }
    sr->SharedMaterial()->mainTextureOffset = {0.5f, 0};
    EXPECT_EQ(across(false), (std::array<Rgb, 4>{blue, blue, red, red}));

    sr->sprite.Reset(Resources::Load<Sprite>("sprites/tall.svg"));
    // The material stays when the sprite is changed, so its last offset has to be cleared first.
    sr->SharedMaterial()->mainTextureOffset = {0, 0};
    EXPECT_EQ(across(true), (std::array<Rgb, 4>{red, red, blue, blue}));
    sr->SharedMaterial()->mainTextureOffset = {0, 0.25f};
    EXPECT_EQ(across(true), (std::array<Rgb, 4>{red, blue, blue, red}));

    // The aspect is worked out from the current size, 600 / 1000, and not kept from the start.
    render_->SetScreenSize(600, 1000);
    EXPECT_FLOAT_EQ(camera_->Aspect(), 0.6f);
}

TEST_F(RenderTest, MissingAndBrokenPicturesLogOnceAndShowThePlaceholder) {
    WriteFile(root_ / "scenes/Level.json", R"({"objects": [
        {"name": "A", "components": [{"type": "Platform.SpriteRenderer", "fields": {"sprite": "sprites/nothere.png"}}]},
        {"name": "B", "components": [{"type": "Platform.SpriteRenderer", "fields": {"sprite": "sprites/broken.png"}}]},
        {"name": "C", "components": [{"type": "Platform.SpriteRenderer", "fields": {"sprite": "sprites/broken.png"}}]},
        {"name": "D", "components": [{"type": "Platform.SpriteRenderer", "fields": {"sprite": "sprites/red.png"}}]}]})");
    Start();
    LogRecorder log;
    engine_->LoadSceneNow("Level");
    AddCamera();  // the scene replaced the one made at the start
    // Three objects use bad pictures but two files are at fault: broken.png is used twice and
    // reported once.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nothere.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.png"));
    std::vector<SpriteRenderer*> r = engine_->FindObjectsOfType<SpriteRenderer>();
    // Checked before the indexing below, which takes the renderers in the scene's order, A to D.
    ASSERT_EQ(r.size(), 4u);
    EXPECT_TRUE(r[0]->sprite->IsPlaceholder());
    EXPECT_TRUE(r[1]->sprite->IsPlaceholder());
    EXPECT_FALSE(r[3]->sprite->IsPlaceholder());
    // The objects all sit at the origin, so the good red sprite would hide the checkerboard.
    r[3]->SetEnabled(false);
    auto frame = Frame();
    // The checkerboard: magenta and black cells of a quarter unit (24 pixels).
    int magenta = 0, black = 0;
    // Takes 10 by 10 samples over 80 pixels. About half should fall on each colour, and the limit
    // of 20 leaves room for where the cells begin.
    for (int y = 480 - 40; y < 480 + 40; y += 8)
        for (int x = 270 - 40; x < 270 + 40; x += 8) {
            Rgb c = At(*frame, x, y);
            // A comparison counts as 0 or 1, so this tallies the matches.
            magenta += c == Rgb{255, 0, 255};
            black += c == Rgb{0, 0, 0};
        }
    EXPECT_GT(magenta, 20);
    EXPECT_GT(black, 20);
}

TEST_F(RenderTest, MaterialPropertyBlockOverridesTheMaterial) {
    Start(RenderTarget::Null);
    SceneObject* o = SceneObject::Create("Rope");
    auto* lr = o->AddComponent<LineRenderer>();
    lr->material.SetFloat("_RopeLength", 1);
    MaterialPropertyBlock block;
    // Fills the block from the renderer, so that setting it again keeps what was there. The change
    // reaches the renderer only with SetPropertyBlock.
    lr->GetPropertyBlock(block);
    block.SetFloat("_RopeLength", 7);
    lr->SetPropertyBlock(block);
    // The renderer looks in its block before its material, and the material itself keeps its 1.
    EXPECT_EQ(lr->GetFloat("_RopeLength"), 7);
    EXPECT_EQ(lr->material.GetFloat("_RopeLength"), 1);
    // The line has no positions, so even index 0 is out of range.
    EXPECT_THROW(lr->GetPosition(0), ArgumentOutOfRangeError);
}

TEST_F(RenderTest, RenderersShareAMaterialByReference) {
    Start(RenderTarget::Null);
    auto* a = SceneObject::Create("A")->AddComponent<LineRenderer>();
    auto* b = SceneObject::Create("B")->AddComponent<LineRenderer>();
    // Set before the shared material is first asked for, as that one is made from these authored
    // values.
    a->material.color = Color{1, 0, 0, 1};
    auto shared = a->SharedMaterial();
    EXPECT_EQ(shared->color, (Color{1, 0, 0, 1}));  // made from the authored one
    EXPECT_EQ(shared->shader, Shader::Find("Sprites/Default"));
    b->SetSharedMaterial(shared);
    // Changed after it was handed to the second line, which must see both changes because it holds
    // the same material and not a copy.
    shared->SetFloat("_RopeLength", 3);
    shared->shader = Shader::Find("Unlit/Color");
    EXPECT_EQ(b->GetFloat("_RopeLength"), 3);
    EXPECT_EQ(b->DrawnMaterial().shader->Name(), "Unlit/Color");
    EXPECT_EQ(Shader::Find("Unlit/Color"), Shader::Find("Unlit/Color"));
    // Null takes the line back to its own material, where this property was never set and so reads
    // as 0.
    b->SetSharedMaterial(nullptr);
    EXPECT_EQ(b->GetFloat("_RopeLength"), 0);
}

TEST_F(RenderTest, ParticlePlaybackTimeCanBeSet) {
    Start(RenderTarget::Null);
    auto* p = SceneObject::Create("Fx")->AddComponent<ParticleSystem>();
    p->SetTime(0.5f);
    EXPECT_EQ(p->Time(), 0.5f);
    // A negative time is held at zero instead of being refused.
    p->SetTime(-1.0f);
    EXPECT_EQ(p->Time(), 0.0f);
}

TEST_F(RenderTest, GradientBlendsBetweenKeysAndHoldsPastThem) {
    Gradient g;
    // Colour and alpha have separate keys and are looked up separately. At 0.75 the colour is
    // halfway from red to blue, while alpha has fallen from 1 to 0.25. Before 0.5 the first colour
    // holds.
    g.colorKeys = {{Color::Red(), 0.5f}, {Color::Blue(), 1.0f}};
    g.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    EXPECT_EQ(g.Evaluate(0.0f), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(0.75f), Color(0.5f, 0, 0.5f, 0.25f));
    EXPECT_EQ(g.Evaluate(2.0f), Color(0, 0, 1, 0));
    // Without keys the result is opaque white, which leaves whatever it tints unchanged.
    EXPECT_EQ(Gradient{}.Evaluate(0.3f), Color::White());
    // Fixed: the first key at or after the time, no blending.
    g.mode = GradientMode::Fixed;
    EXPECT_EQ(g.Evaluate(0.75f), Color(0, 0, 1, 0));
    // Red's key is exactly at 0.5 and counts. The first alpha key at or after 0.5 is the one at 1,
    // so alpha is already 0.
    EXPECT_EQ(g.Evaluate(0.5f), Color(1, 0, 0, 0));
    EXPECT_EQ(g.Evaluate(0.0f), Color(1, 0, 0, 1));
}

TEST_F(RenderTest, ALineIsWidenedByItsMultiplierAndTexturedAlongItsLength) {
    Start();
    SceneObject* line = SceneObject::Create("Line");
    auto* lr = line->AddComponent<LineRenderer>();
    lr->positions = {{-2, -1, 0}, {2, -1, 0}};
    lr->startWidth = lr->endWidth = 0.25f;
    lr->widthMultiplier = 2.0f;
    // The drawn width is 0.25 * 2 = 0.5, and extents are half of that.
    EXPECT_FLOAT_EQ(lr->GetBounds().extents.y, 0.25f);
    lr->material.mainTexture.Reset(Resources::Load<Sprite>("sprites/red.png"));
    // Names the property from which the line takes its repeat count; the block below supplies the
    // value.
    lr->textureRepeatProperty = "_RopeLength";
    MaterialPropertyBlock block;
    block.SetFloat("_RopeLength", 4.0f);
    lr->SetPropertyBlock(block);
    auto frame = Frame();
    ASSERT_TRUE(frame);
    // The red texture, 0.5 wide: in at 0.2 from the line, out at 0.3.
    EXPECT_EQ(At(*frame, 270, 480 - 96 - 19), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(*frame, 270 + 96 + 48, 480 - 96 + 19), (Rgb{255, 0, 0}));
    EXPECT_EQ(At(*frame, 270, 480 - 96 + 29), (Rgb{0, 0, 0}));
}

TEST_F(RenderTest, TrailKeepsRecentPointsAndParticlesRepeat) {
    Start(RenderTarget::Null);
    SceneObject* o = SceneObject::Create("Swipe");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    for (int i = 0; i < 12; ++i) {
        // Moved before the step, so each frame's point is at x = i and the last is at 11.
        o->GetTransform().SetPosition({static_cast<float>(i), 0, 0});
        driver_->Step();
    }
    // 1/60 s a frame: points younger than 0.1 s are the last six or seven.
    EXPECT_GE(trail->PositionCount(), 6);
    EXPECT_LE(trail->PositionCount(), 7);
    // Points run from oldest to newest, so the last index is the current place.
    EXPECT_EQ(trail->GetPosition(trail->PositionCount() - 1).x, 11);
    trail->Clear();
    EXPECT_EQ(trail->PositionCount(), 0);

    // Makes a particle system with its default settings and runs it for ten frames. Two made one
    // after the other must hold the same number of particles.
    auto burst = [&] {
        SceneObject* p = SceneObject::Create("Sparks");
        auto* ps = p->AddComponent<ParticleSystem>();
        driver_->Step(10);
        return ps;
    };
    ParticleSystem* a = burst();
    ParticleSystem* b = burst();
    EXPECT_EQ(a->ParticleCount(), 12);
    EXPECT_EQ(a->ParticleCount(), b->ParticleCount());
    // The first system has now run for 80 frames, about 1.3 seconds, and must have finished.
    driver_->Step(60);
    EXPECT_FALSE(a->IsAlive());
}

TEST_F(RenderTest, SkeletonShowsItsSkinWithTheAnimationsEffect) {
    // The skin "lost" names a picture that is not in the folder, for the last part of the test.
    WriteFile(root_ / "resources/Skeletons/Fish.json", R"({"type": "Platform.SkeletonData", "fields": {
        "defaultSkin": "red", "skins": [{"name": "red", "sprite": "sprites/red.png"}, {"name": "lost", "sprite": "sprites/gone.png"}],
        "animations": [{"name": "idle", "duration": 1.0}, {"name": "hit", "duration": 1.0, "effect": "flash"},
                       {"name": "swim", "duration": 1.0, "effect": "bob"}]}})");
    Start();
    SceneObject* fish = SceneObject::Create("Fish");
    auto* anim = fish->AddComponent<SkeletonAnimation>();
    // The data is set first, then the skeleton is initialized from it, and only then is an
    // animation chosen by name.
    anim->SetSkeletonData(Resources::Load<SkeletonData>("Skeletons/Fish"));
    anim->Initialize(true);
    anim->SetAnimationName("idle");
    auto frame = Frame();
    EXPECT_EQ(At(*frame, 270, 480), (Rgb{255, 0, 0}));  // drawn without a renderer of its own

    anim->SetAnimationName("hit");
    driver_->Step(5);
    // Makes sure the effect is under way, so that the pixel below is judged against a pose that
    // does flash.
    ASSERT_GT(anim->GetSkeleton().Pose().flash, 0.0f);
    frame = Frame();
    Rgb lit = At(*frame, 270, 480);
    // Red is already full, so the flash can only raise green and blue, and it raises them equally.
    EXPECT_EQ(lit[0], 255);
    EXPECT_GT(lit[1], 20);  // lit towards white
    EXPECT_EQ(lit[1], lit[2]);

    // With a renderer of its own it takes that renderer's sorting: behind a default-order fill.
    fish->AddComponent<SkeletonRenderer>()->sortingOrder = -1;
    SceneObject* cover = SceneObject::Create("Cover");
    auto* fill = cover->AddComponent<SpriteShapeRenderer>();
    // Covers just the right half of the fish: the cover shows at +20 pixels, and at -20 the fish
    // must still be seen.
    fill->points = {{0, -1}, {1, -1}, {1, 1}, {0, 1}};
    fill->color = Color::Green();
    // Back to an animation without an effect, so that the uncovered half is plain red again.
    anim->SetAnimationName("idle");
    frame = Frame();
    EXPECT_EQ(At(*frame, 270 + 20, 480), (Rgb{0, 255, 0}));
    EXPECT_EQ(At(*frame, 270 - 20, 480), (Rgb{255, 0, 0}));

    LogRecorder log;
    // The picture is missed when the skin is drawn. The second frame draws the same skin and must
    // not report it again.
    anim->GetSkeleton().SetSkin("lost");
    frame = Frame();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "gone.png"));
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);  // once
}

}  // namespace
}  // namespace Platform::Testing
