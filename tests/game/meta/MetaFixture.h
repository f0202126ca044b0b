#pragma once
// The screens' headless fixture with the scene's coin manager, a canvas holding a coin
// counter (with its "scale" animator) and a source spot, and helpers for the skin catalogue.
#include <string>

#include "game/meta/FishCoinManager.h"
#include "game/meta/SkinResources.h"
#include "game/flow/DataHander.h"
#include "game/services/IronSourceManager.h"
#include "game/services/RewardedVideo.h"
#include "platform/animation/Animator.h"
#include "platform/services/VideoOverlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/game/screens/ScreensFixture.h"

namespace MetaTest {

class MetaFixture : public ScreensTest::ScreensFixture {
public:
    void StartScene(const std::filesystem::path& assets = {}, Platform::RenderOptions render = {}) {
        Start(assets, render);
        Platform::Instantiate(*Platform::Resources::Load<Platform::SceneObject>("Prefabs/FishCoinManager"));
        canvas = Platform::SceneObject::Create("Canvas");
        canvas->AddComponent<Platform::RectTransform>();
        canvas->AddComponent<Platform::Canvas>();
        source = Spot("Source", {0, -400});
        // The counter comes from a detached original so its animator is built with "scale".
        auto original = Platform::SceneObject::CreateDetached("Counter");
        auto* r = original->AddComponent<Platform::RectTransform>();
        r->sizeDelta = {100, 100};
        r->SetAnchoredPosition({300, 800});
        original->AddComponent<Platform::Image>();
        Platform::AnimatorParameter scale;
        scale.name = "scale";
        scale.effect = "scale";
        original->AddComponent<Platform::Animator>()->parameters.push_back(scale);
        counter = Platform::Instantiate(*original, &canvas->GetTransform());
        driver_->Step();
    }
    Platform::SceneObject* Spot(const std::string& name, Platform::Vector2 at) {
        auto* o = Platform::SceneObject::Create(name, &canvas->GetTransform());
        auto* r = o->AddComponent<Platform::RectTransform>();
        r->sizeDelta = {100, 100};
        r->SetAnchoredPosition(at);
        return o;
    }
    // Seconds of 1/60 s frames.
    void Seconds(double s) { driver_->Step(static_cast<int>(s * 60.0 + 0.5)); }
    // Steps until the coin total changes; the frames it took, -1 when it did not within 20 s.
    int FramesUntilCoinsChange() {
        const int before = Quellbrook::Data::Data::currentCoin;
        return FramesUntil([before] { return Quellbrook::Data::Data::currentCoin != before; }, 60 * 20);
    }

    // Frames until `done`, counted; -1 when it never happens within `max`.
    int FramesUntil(const std::function<bool()>& done, int max = 600) {
        for (int i = 1; i <= max; ++i) {
            driver_->Step();
            if (done()) return i;
        }
        return -1;
    }

    Platform::SceneObject* canvas = nullptr;
    Platform::SceneObject* source = nullptr;
    Platform::SceneObject* counter = nullptr;
};

}  // namespace MetaTest
