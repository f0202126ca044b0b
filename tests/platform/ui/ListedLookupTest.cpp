// The main camera and the canvases are looked up from lists kept as components join and leave,
// not by walking the scene: after every change that could leave such a list behind (disabling,
// deactivating, destroying, retagging, reordering, a scene load, a survivor), the lookups give
// what a walk of the scene gives.
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Platform::Testing {
namespace {

namespace fs = std::filesystem;

// Each test changes cameras or canvases and then asks for the same answer twice: from the static
// lookups Camera::Main() and Canvas::Live(), and from a fresh walk of the scene by WalkedMain()
// and WalkedCanvases(). ExpectAsWalked() compares the two, while direct expectations name the
// object that should win, so both ways being wrong alike would still show. SetUp() gives each test
// its own engine, driver and asset folder.
class ListedLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder carries the running test's name, so tests of this class running side by side
        // don't share files.
        root_ = fs::temp_directory_path() /
                ("quellbrook-listed-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left its folder, so it is emptied before use.
        fs::remove_all(root_);
        fs::create_directories(root_ / "settings");
        fs::create_directories(root_ / "scenes");
        std::ofstream(root_ / "settings/Layers.json") << R"({"layers": {"0": "Default"}})";
        std::ofstream(root_ / "scenes/Next.json") << R"({"objects": [
            {"name": "NextCanvas", "components": [{"type": "Platform.UI.Canvas"}]},
            {"name": "NextCamera", "components": [{"type": "Platform.Camera"}]}]})";
        engine_ = std::make_unique<Engine>(EngineOptions{.assetsRoot = root_});
        driver_.emplace(*engine_);
    }
    void TearDown() override {
        // The driver was built on the engine by reference, so it goes first.
        driver_.reset();
        engine_.reset();
        fs::remove_all(root_);
    }

    // What walking the scene finds: the tagged camera met first, else the first camera met.
    static Camera* WalkedMain() {
        Camera* first = nullptr;
        Camera* tagged = nullptr;
        Engine::Require().ForEachSceneObject(
            [&](SceneObject& o) {
                for (Camera* c : o.GetComponents<Camera>()) {
                    // Once a tagged camera is found the rest are skipped, so the first tagged one
                    // wins, not the last. With Plain before Tagged, first is plainCam and tagged
                    // is taggedCam, and the tagged one is returned.
                    if (tagged || !c->IsEnabled()) continue;
                    if (!first) first = c;
                    if (o.CompareTag("MainCamera")) tagged = c;
                }
            },
            false);
        return tagged ? tagged : first;
    }
    static std::vector<Canvas*> WalkedCanvases() {
        std::vector<Canvas*> out;
        // The order found is kept, because the vectors are compared element by element: the right
        // canvases in the wrong order also fail.
        for (Canvas* c : Engine::Require().FindObjectsOfType<Canvas>())
            if (c->IsEnabled()) out.push_back(c);
        return out;
    }
    static void ExpectAsWalked(const std::string& after) {
        EXPECT_EQ(Camera::Main(), WalkedMain()) << "main camera after " << after;
        EXPECT_EQ(Canvas::Live(), WalkedCanvases()) << "canvases after " << after;
    }

    static SceneObject* Make(const std::string& name, SceneObject* parent = nullptr) {
        return SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
    }

    fs::path root_;
    std::unique_ptr<Engine> engine_;
    std::optional<FixedStepDriver> driver_;
};

TEST_F(ListedLookupTest, LookupsFollowEveryChangeAWalkWouldSee) {
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Canvas::Live().empty());

    SceneObject* plain = Make("Plain");
    Camera* plainCam = plain->AddComponent<Camera>();
    SceneObject* tagged = Make("Tagged");
    // The tag is set before the camera is added, so the camera joins already tagged; later steps
    // change the tag on a camera already listed.
    tagged->SetTag("MainCamera");
    Camera* taggedCam = tagged->AddComponent<Camera>();
    SceneObject* ui = Make("UI");
    Canvas* outer = ui->AddComponent<Canvas>();
    SceneObject* panel = Make("Panel", ui);
    Canvas* nested = panel->AddComponent<Canvas>();
    SceneObject* hud = Make("Hud");
    Canvas* hudCanvas = hud->AddComponent<Canvas>();
    EXPECT_EQ(Camera::Main(), taggedCam);
    // Parents come before their children and siblings follow in order: UI, its child Panel, then
    // Hud.
    EXPECT_EQ(Canvas::Live(), (std::vector<Canvas*>{outer, nested, hudCanvas}));
    ExpectAsWalked("creation");

    taggedCam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), plainCam);
    ExpectAsWalked("disabling the tagged camera");
    taggedCam->SetEnabled(true);
    ExpectAsWalked("enabling it again");

    tagged->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), plainCam);
    plain->SetTag("MainCamera");
    ExpectAsWalked("moving the tag");
    // With neither camera tagged, only the hierarchy decides in the steps that follow.
    plain->SetTag("Untagged");

    // Order among untagged cameras and among canvases is the hierarchy's.
    tagged->GetTransform().SetAsFirstSibling();
    hud->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(Camera::Main(), taggedCam);
    EXPECT_EQ(Canvas::Live(), (std::vector<Canvas*>{hudCanvas, outer, nested}));
    ExpectAsWalked("reordering");
    // Panel now comes straight after Hud, so the walk gives hudCanvas, nested, outer.
    panel->GetTransform().SetParent(&hud->GetTransform());
    ExpectAsWalked("moving a canvas under another");

    tagged->SetActive(false);
    // This takes nested away too, since Panel is now Hud's child; only outer is left.
    hud->SetActive(false);
    EXPECT_EQ(Camera::Main(), plainCam);
    EXPECT_EQ(Canvas::Live(), (std::vector<Canvas*>{outer}));
    ExpectAsWalked("deactivating");
    tagged->SetActive(true);
    hud->SetActive(true);
    ExpectAsWalked("activating again");

    // A destroyed object counts until the end of its frame, as it does for a walk.
    Destroy(tagged);
    // Panel was moved out of UI earlier, so nested outlives this.
    Destroy(ui);
    ExpectAsWalked("destroying, within the frame");
    driver_->Step();
    EXPECT_EQ(Camera::Main(), plainCam);
    EXPECT_EQ(Canvas::Live(), (std::vector<Canvas*>{hudCanvas, nested}));
    ExpectAsWalked("destroying, the frame after");
    // This takes effect at once, so no main camera is left without a step. The canvas below is
    // destroyed the deferred way and compared while still pending.
    DestroyImmediate(plainCam);
    Destroy(hudCanvas);
    EXPECT_EQ(Camera::Main(), nullptr);
    ExpectAsWalked("destroying components");
}

TEST_F(ListedLookupTest, ASceneLoadLeavesOnlyTheNewSceneAndTheSurvivors) {
    SceneObject* old = Make("OldCamera");
    old->AddComponent<Camera>();
    old->AddComponent<Canvas>();
    SceneObject* kept = Make("KeptCamera");
    kept->SetTag("MainCamera");
    Camera* keptCam = kept->AddComponent<Camera>();
    Canvas* keptCanvas = kept->AddComponent<Canvas>();
    engine_->SurviveSceneLoad(*kept);
    ExpectAsWalked("keeping one");
    ASSERT_TRUE(engine_->LoadSceneNow("Next"));
    ExpectAsWalked("the load");
    // The kept camera wins by its tag, although NextCamera stands before it in the hierarchy.
    EXPECT_EQ(Camera::Main(), keptCam);
    // The new scene's comes before the survivors'.
    std::vector<Canvas*> live = Canvas::Live();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0]->GetSceneObject().Name(), "NextCanvas");
    EXPECT_EQ(live[1], keptCanvas);
    DestroyImmediate(kept);
    // NextCamera has no tag and is found only as the fallback; the null check stops the test
    // before the pointer is used.
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::Main()->GetSceneObject().Name(), "NextCamera");
    ExpectAsWalked("the survivor going");
}

TEST_F(ListedLookupTest, AnEngineGoneLeavesNothingBehind) {
    Make("Cam")->AddComponent<Camera>();
    Make("UI")->AddComponent<Canvas>();
    driver_.reset();
    // The old engine is destroyed before the new one is built. Assigning straight over it would
    // build the new one first, and two engines would exist at once.
    engine_.reset();
    engine_ = std::make_unique<Engine>(EngineOptions{.assetsRoot = root_});
    driver_.emplace(*engine_);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Canvas::Live().empty());
    // The lists must still take new members under the second engine, not just be empty.
    SceneObject* cam = Make("Cam");
    Camera* c = cam->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), c);
}

}  // namespace
}  // namespace Platform::Testing
