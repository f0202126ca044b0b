/*
 * Pushes the stored music flag to the audio manager, with UpdateSetting as the entry point that
 * delegates to SetupMuzic.
 */
#include "game/services/SettingManager.h"

#include "game/flow/DataHander.h"
#include "game/services/AudioManager.h"
#include "platform/core/Log.h"

PLATFORM_REGISTER_TYPE(Quellbrook::Controller::SettingManager, "Quellbrook.Controller.SettingManager")

namespace Quellbrook::Controller {

void SettingManager::Describe(Platform::TypeBuilder<SettingManager>& t) {
    t.Include<Pattern::Singleton<SettingManager>>()
        .Method("UpdateSetting", &SettingManager::UpdateSetting)
        .Method("SetupMuzic", &SettingManager::SetupMuzic);
}

void SettingManager::UpdateSetting() { SetupMuzic(); }

void SettingManager::SetupMuzic() {
    AudioManager* audio = AudioManager::FindInstance();
    // Without an audio manager the stored flag stays as it is, and only the warning shows that
    // nothing was applied.
    if (audio == nullptr) {
        Platform::Log::Warning("No audio manager is loaded; the music setting has nothing to apply to");
        return;
    }
    // The flag is read once per call and not watched, so a later change needs another call to take
    // effect here.
    if (Data::DataHander::muzicStatus) audio->PlayMuzic();
    else audio->PauseMuzic();
}

}  // namespace Quellbrook::Controller
