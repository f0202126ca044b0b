// The merged surface: where neighbouring particles join, where they stay apart, holes, and
// what the renderer puts on screen.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/MergedSurface.h"
#include "platform/render/MergedSurfaceRenderer.h"
#include "platform/render/RenderModule.h"

namespace Platform::Testing {
namespace {

namespace fs = std::filesystem;

// Shoelace sum over the edges, with j one point behind i and starting at the last point so that
// the closing edge counts. With y up the result is positive for a counter-clockwise outline and
// negative for a clockwise one: the unit square from (0, 0) by way of (1, 0) gives 1. An empty
// outline gives 0. The products are taken in double to keep small areas exact enough.
double SignedArea(const std::vector<Vector2>& poly) {
    double a = 0;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
        a += static_cast<double>(poly[j].x) * poly[i].y - static_cast<double>(poly[i].x) * poly[j].y;
    return a / 2;
}

// Defaults: radius 0.25, threshold 0.5: a lone particle is about 0.27 across, two join up to
// about 0.354 apart.
constexpr float kRadius = 0.25f, kThreshold = 0.5f, kCell = 0.02f;
// Twice the distance d at which (1 - d² / radius²)² falls to the threshold: 0.5 * sqrt(1 - 0.7071)
// = 0.271. A change to the falloff of the field would need a new formula here.
const float kLoneDiameter = 2 * kRadius * std::sqrt(1 - std::sqrt(kThreshold));

TEST(MergedSurface, ParticlesJustOverADiameterApartJoinAndFarApartStayApart) {
    struct Case {
        float apart;
        size_t outlines;
    };
    // Halfway between two particles their fields add up. With that falloff, 0.34 apart gives 2 *
    // 0.289 = 0.58 and they join, while 0.37 apart gives 2 * 0.205 = 0.41 and they do not.
    const Case cases[] = {
        {kLoneDiameter * 1.05f, 1},  // just over a diameter: one surface
        {0.34f, 1},                  // near the joining distance
        {0.37f, 2},                  // just past it
        {1.0f, 2},                   // far apart
        {5.0f, 2},
    };
    // One surface serves all the cases, so each build must also drop the outlines of the one
    // before.
    MergedSurface s;
    for (const auto& c : cases) {
        const Vector2 centres[] = {{1, 2}, {1 + c.apart, 2}};
        s.Build(centres, kRadius, kThreshold, kCell);
        EXPECT_EQ(s.Outlines().size(), c.outlines) << c.apart;
        // The field and the outlines must agree: the midpoint is inside just when there is a
        // single outline.
        bool midInside = s.FieldAt({1 + c.apart / 2, 2}) >= kThreshold;
        EXPECT_EQ(midInside, c.outlines == 1) << c.apart;
        for (const auto& o : s.Outlines()) EXPECT_GT(SignedArea(o), 0) << "outer outlines run counter-clockwise";
    }
    // A lone particle's outline is a circle of the lone radius.
    const Vector2 one[] = {{0, 0}};
    // The points may be off by half a cell, 0.01 against a radius of about 0.135.
    s.Build(one, kRadius, kThreshold, kCell);
    ASSERT_EQ(s.Outlines().size(), 1u);
    for (Vector2 p : s.Outlines()[0]) EXPECT_NEAR(p.Magnitude(), kLoneDiameter / 2, kCell / 2);
}

TEST(MergedSurface, ARingOfParticlesLeavesAHoleAndThePiecesCoverExactlyTheSurface) {
    std::vector<Vector2> ring;
    // Neighbours on the unit circle are 2 * sin(7.5°) = 0.26 apart, under the joining distance of
    // 0.354, so the ring closes.
    for (int k = 0; k < 24; ++k) {
        double a = 2 * 3.14159265358979 * k / 24;
        ring.push_back({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))});
    }
    MergedSurface s;
    s.Build(ring, kRadius, kThreshold, kCell);
    ASSERT_EQ(s.Outlines().size(), 2u);
    double outer = 0, hole = 0;
    // The sign picks the sum to add to. The hole's area is negative, so outer + hole is the area
    // of the band itself.
    for (const auto& o : s.Outlines()) (SignedArea(o) > 0 ? outer : hole) += SignedArea(o);
    EXPECT_GT(outer, 0);
    EXPECT_LT(hole, 0) << "the hole runs clockwise";
    double pieces = 0;
    for (const auto& p : s.FillPieces()) {
        double a = SignedArea(p);
        // The small allowance lets through slivers whose area is zero but for rounding.
        EXPECT_GE(a, -1e-9) << "every piece counter-clockwise";
        pieces += a;
    }
    EXPECT_NEAR(pieces, outer + hole, 1e-4) << "the pieces fill the band, not the hole";
    EXPECT_LT(s.FieldAt({0, 0}), kThreshold);
}

TEST(MergedSurface, BadSettingsAndAStrayParticleStayBounded) {
    MergedSurface s;
    const Vector2 two[] = {{0, 0}, {0.2f, 0}};
    // Each bad value is tried once as the radius and once as the cell size, with the other setting
    // good.
    for (float bad : {0.0f, -1.0f, NAN, INFINITY}) {
        s.Build(two, bad, kThreshold, kCell);
        EXPECT_TRUE(s.Outlines().empty());
        s.Build(two, kRadius, kThreshold, bad);
        EXPECT_TRUE(s.Outlines().empty());
    }
    // At this cell size the third particle would stretch the grid to about 50 million cells a
    // side, so the builder has to cap it.
    const Vector2 stray[] = {{0, 0}, {0.2f, 0}, {1e6f, 1e6f}};
    s.Build(stray, kRadius, kThreshold, kCell);
    EXPECT_LE(s.Cells(), MergedSurface::MaxCellsPerSide * MergedSurface::MaxCellsPerSide);
}

// Draws pools of particles in a real engine that has its own temporary assets folder. A test calls
// Start first, with the target it wants, as the helpers for pixels need the engine and driver made
// there.
class MergedSurfaceRendering : public ::testing::Test {
public:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        root_ = fs::temp_directory_path() /
                ("quellbrook-surface-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "settings");
        std::ofstream(root_ / "settings/Layers.json") << "{\"layers\": {\"0\": \"Default\"}}";
    }
    void TearDown() override {
        // The driver refers to the engine and goes first; the folder goes last, once the engine no
        // longer uses it.
        driver_.reset();
        engine_.reset();
        fs::remove_all(root_);
    }
    void Start(RenderTarget target) {
        engine_ = std::make_unique<Engine>(EngineOptions{.assetsRoot = root_});
        RenderOptions o;
        o.target = target;
        render_ = &engine_->AddModule<RenderModule>(o);
        driver_.emplace(*engine_);
        SceneObject* cam = SceneObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    }
    // The particles are the pool's child objects, in the order given, so a test can reach the
    // second one as child 1.
    MergedSurfaceRenderer* Pool(std::initializer_list<Vector2> at) {
        SceneObject* pool = SceneObject::Create("Pool");
        auto* r = pool->AddComponent<MergedSurfaceRenderer>();
        r->color = Color::Red();
        r->rimColor = Color::Blue();
        for (Vector2 p : at) SceneObject::Create("Drop", &pool->GetTransform())->GetTransform().SetPosition({p.x, p.y, 0});
        return r;
    }
    // Draws one more frame and reads a pixel from it, as 8-bit channels. The screen's y runs up
    // and the bitmap's rows run down, so in a picture 960 high y = 480 is row 479.
    std::array<int, 3> At(int x, int y) {
        render_->RequestCapture();
        driver_->Step();
        auto b = render_->LastCapture();
        Color c = b->GetPixel(x, b->Height() - 1 - y);
        return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
                static_cast<int>(std::lround(c.b * 255))};
    }

    fs::path root_;
    std::unique_ptr<Engine> engine_;
    RenderModule* render_ = nullptr;
    std::optional<FixedStepDriver> driver_;
};

using Rgb = std::array<int, 3>;

TEST_F(MergedSurfaceRendering, JoinedParticlesFillBetweenThemAndInactiveOnesDropOut) {
    Start(RenderTarget::OffScreen);
    // 96 pixels a unit, the origin at (270, 480).
    MergedSurfaceRenderer* pool = Pool({{-0.15f, 0}, {0.15f, 0}, {2, 0}});
    EXPECT_EQ(At(270, 480), (Rgb{255, 0, 0})) << "between two joined particles";
    EXPECT_EQ(At(270 + 96, 480), (Rgb{0, 0, 0})) << "between the pair and the lone one";
    EXPECT_EQ(At(270 + 2 * 96, 480), (Rgb{255, 0, 0})) << "the lone one's centre";
    EXPECT_EQ(At(270 + 2 * 96, 480 + 12), (Rgb{0, 0, 255})) << "its rim, 0.13 from its centre";
    EXPECT_EQ(pool->Surface().Outlines().size(), 2u);

    // Child 1 is the particle at x = 0.15. The one left at -0.15 reaches only about 0.135, so the
    // origin falls outside it.
    pool->GetTransform().GetChild(1)->GetSceneObject().SetActive(false);
    EXPECT_EQ(At(270, 480), (Rgb{0, 0, 0})) << "an inactive particle adds nothing";
}

TEST_F(MergedSurfaceRendering, TheNullRendererComputesNothing) {
    Start(RenderTarget::Null);
    MergedSurfaceRenderer* pool = Pool({{0, 0}, {0.2f, 0}});
    driver_->Step(2);
    // Two frames have passed and no grid was made, as nothing would be drawn.
    EXPECT_EQ(pool->Surface().Cells(), 0);
    EXPECT_EQ(pool->Rebuild().Outlines().size(), 1u) << "it can still be built on request";
}

TEST_F(MergedSurfaceRendering, SettingsOutOfRangeAreRefused) {
    Start(RenderTarget::Null);
    MergedSurfaceRenderer* pool = Pool({});
    EXPECT_NO_THROW(pool->CheckAuthored());
    pool->threshold = 0;
    EXPECT_THROW(pool->CheckAuthored(), ArgumentError);
    // Put back to a good value, so that the next refusal can only be due to the rim's width.
    pool->threshold = 0.5f;
    pool->rimWidth = -1;
    EXPECT_THROW(pool->CheckAuthored(), ArgumentError);
}

}  // namespace
}  // namespace Platform::Testing
