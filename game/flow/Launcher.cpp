/*
 * Runs start-up as one coroutine: process settings, then an awaited level load, then two parallel
 * tweens for the percent text and the bar. The bar starts only once the load has ended, so a slow
 * load adds to the 1.5 seconds. Choosing the level can rewrite the order and index shared through
 * Data.
 */
#include "game/flow/Launcher.h"

#include <exception>
#include <string>

#include "game/flow/Config.h"
#include "game/flow/Data.h"
#include "game/flow/DataController.h"
#include "game/flow/LevelOrder.h"
#include "game/level/BridgeData.h"
#include "game/services/SettingManager.h"
#include "kits/common/Util.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/InputModule.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace Ombrevale::Startup {

using Quellbrook::Data::Data;
using Quellbrook::Data::DataController;

void Launcher::OnStart() { running_ = Run(); }

Platform::Task<> Launcher::Run() {
    Platform::Input::SetMultiTouchEnabled(false);
    Platform::Engine::Require().SetTargetFrameRate(60);
    if (auto* settings = Quellbrook::Controller::SettingManager::FindInstance())
        settings->UpdateSetting();
    else
        Platform::Log::Warning("\"Launcher\": no settings manager is loaded; the music setting is not applied");
    // WarmUp logs a std::exception instead of passing it on, so a failed load still reaches the
    // bar and the menu.
    co_await WarmUp();
    LoadScene();
}

int Launcher::LevelToWarm() {
    // Must come first: it turns a negative index into 0, and the check below tests only the upper
    // bounds.
    Quellbrook::Data::LevelOrder::Repair();
    if (!Data::levelList) return 1;
    std::vector<int>& order = *Data::levelList;
    const int index = Data::currentLevelIndex;
    // With 20 levels and 5 saved entries, index 4 gives the last entry; index 5 falls through to
    // the reshuffle and returns 0, which makes WarmUp skip the load.
    if (index < Quellbrook::Common::Config::MaxLevel() && index < static_cast<int>(order.size())) return order[index];
    Velmo::Common::Util::Shuffle(order);
    DataController::SaveLevelList();
    Data::currentLevelIndex = 0;
    DataController::SaveCurrentLevelIndex();
    return 0;
}

// The load only brings the template into the asset cache for the play scene's own load; a
// level that fails here fails there too, where the player can be taken back to the menu.
Platform::Task<> Launcher::WarmUp() {
    try {
        const int level = LevelToWarm();
        if (level > 0) co_await Quellbrook::Controller::BridgeData::Instance().GetLevel(level);
    } catch (const std::exception& e) {
        Platform::Log::Error(std::string("The next level could not be warmed at start-up: ") + e.what());
    }
}

void Launcher::ShowPercent(float value) {
    // Truncates, so 99.9 shows as 99% and 100% appears only at the tween's end value.
    percentValue = static_cast<float>(static_cast<int>(value));
    if (Platform::RichLabel* label = txtPercent.Get()) label->SetText(std::to_string(static_cast<int>(percentValue)) + "%");
}

void Launcher::LoadScene() {
    Platform::Image* image = loading.Get() != nullptr ? loading->GetComponent<Platform::Image>() : nullptr;
    if (image != nullptr) image->SetFillAmount(0.0f);
    ShowPercent(0.0f);
    Platform::Tweens::Float(0.0f, 100.0f, timeLoading, [this](float v) { ShowPercent(v); }).SetTarget(this);
    // The tween holds a Ref, not the raw pointer: if the image is destroyed midway, the fill is
    // skipped and the completion still opens the menu.
    Platform::Ref<Platform::Image> fill = image;
    Platform::Tweens::Float(0.0f, 1.0f, timeLoading, [fill](float v) {
        if (Platform::Image* i = fill.Get()) i->SetFillAmount(v);
    })
        .SetTarget(this)
        .OnComplete([] { Platform::Engine::Require().LoadScene(kMenuScene); });
}

void Launcher::Describe(Platform::TypeBuilder<Launcher>& t) {
    t.Field("loading", &Launcher::loading).Field("txtPercent", &Launcher::txtPercent);
}

PLATFORM_REGISTER_TYPE(Launcher, "Ombrevale.Startup.Launcher")

}  // namespace Ombrevale::Startup
