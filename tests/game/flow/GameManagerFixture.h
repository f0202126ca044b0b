#pragma once
// The gameplay scene started headless at 1/60 s over the game's own scene, with readers of
// the wave, the popups, the analytics and the keys the manager's tests look at.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/DataHander.h"
#include "game/flow/DataKey.h"
#include "game/flow/Gamemanager.h"
#include "game/flow/Wave.h"
#include "game/level/LevelRoot.h"
#include "game/level/BridgeData.h"
#include "game/level/LevelMap.h"
#include "game/meta/BuildResource.h"
#include "game/meta/FishCoinManager.h"
#include "game/meta/KeyChess.h"
#include "game/screens/MenuController.h"
#include "game/services/AdmobManager.h"
#include "game/services/AppRatingManager.h"
#include "game/services/AudioManager.h"
#include "game/services/CrossAdsManager.h"
#include "game/services/SettingManager.h"
#include "game/services/IronSourceManager.h"
#include "game/services/RewardedVideo.h"
#include "platform/animation/SkeletonAnimation.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteShapeRenderer.h"
#include "platform/services/VideoOverlay.h"
#include "platform/ui/Label.h"
#include "platform/core/Log.h"
#include "platform/localization/LocalizedTerm.h"
#include "platform/services/Analytics.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace ScreensTest;
using Quellbrook::EGameState;
using Quellbrook::Controller::Gamemanager;
using Quellbrook::Data::Data;
using Quellbrook::Data::DataController;
using Quellbrook::Data::DataHander;
using Quellbrook::Data::DataKey;

namespace GameManagerTest {

class GameManager : public ScreensFixture {
public:
    Gamemanager& Play(const fs::path& assets = {}) {
        Start(assets);
        EXPECT_TRUE(engine_->LoadSceneNow("GamePlay"));
        driver_->StepUntil([] {
            auto* gm = Gamemanager::FindInstance();
            return gm != nullptr && gm->State() == EGameState::Play;
        }, 60);
        return Gamemanager::Instance();
    }
    void Seconds(float s) { driver_->Step(static_cast<int>(s * 60.0f + 0.5f)); }
    bool Shown(const Platform::Ref<Kestrelvane::UniUI::IUniPopupHandler>& h) {
        return h.Get() != nullptr && h->ThisSceneObject().IsActiveSelf();
    }
    static std::string Param(const Platform::AnalyticsEvent& e) {
        return e.parameters.empty() ? "" : std::get<std::string>(e.parameters[0].value);
    }
    // The animation the wave plays on its track ("" before any).
    static std::string WaveAt(Gamemanager& gm) { return gm.fetch.Get() ? gm.fetch->Playing() : "?"; }
    // Skips behind a video and steps until the video has paid its reward.
    void SkipWatched(Gamemanager& gm) {
        gm.SkipLevel();
        auto& overlay = Platform::VideoOverlay::Require();
        ASSERT_TRUE(overlay.IsShowing());
        ASSERT_TRUE(driver_->StepUntil([&] { return overlay.CountdownLabel()->Text() == "Reward earned"; }, 60 * 20));
    }
    static int Keys() { return static_cast<int>(Platform::Engine::Require().FindObjectsOfType<KeyChess>().size()); }
    // Level counter 7 at index 6, whose order entry is 12.
    static void AtLevelSeven() {
        Data::currentLevel = 7;
        Data::currentLevelIndex = 6;
        Data::levelList = std::vector<int>{1, 2, 3, 4, 5, 6, 12, 7, 8, 9, 10, 11, 13, 14};
    }
};

}  // namespace GameManagerTest
