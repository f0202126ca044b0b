#pragma once
// Every sound the level mechanics ask for goes through here, so the calls to the sound
// player sit in one place. Each request is raised as an event (tests and the frame-stamped
// level logs listen) and then played by the scene's sound player, when one is loaded.
#include <string>

#include "platform/core/Delegate.h"

namespace Quellbrook::Controller {
class AudioManager;
}

namespace Quellbrook::Core {

class LevelSounds {
public:
    static void PlayAudioPullPin();
    static void PlayAudioWaterLava();
    static void PlayAudioLavaCollision();
    static void PlayAudioPlayerWin();
    static void PlayAudioPlayerYahoo();
    static void PlayAudioPlayerDie();
    static void PlayAudioPlayerIce();
    static void PlayAudioEnemyAttack();
    static void PlayAudioEnemyDie();
    static void PlayAudioBomb();
    static void PlayAudioRock();
    static void PlayAudioIceBreak();
    static void PlayAudioIceMelt();
    static void PlayAudioTeleport();

    // The name of each sound as it is asked for.
    static Platform::Event<const std::string&>& Requested();

private:
    using Operation = void (Controller::AudioManager::*)();
    static void Play(const std::string& name, Operation operation);
};

}  // namespace Quellbrook::Core
