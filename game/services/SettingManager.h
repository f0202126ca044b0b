#pragma once
// Applies the player's settings: music plays or pauses with the music setting. Effects read
// the sound setting at every play and nothing acts on vibration, so their steps do nothing.
#include "game/flow/Singleton.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Controller {

class SettingManager : public Pattern::Singleton<SettingManager> {
public:
    // Called once at start-up, once the settings are loaded.
    void UpdateSetting();
    // Plays the music when it is on, else pauses it.
    void SetupMuzic();
    void SetupAudio() {}
    void SetupVibrate() {}

    static void Describe(Platform::TypeBuilder<SettingManager>& t);
};

}  // namespace Quellbrook::Controller
