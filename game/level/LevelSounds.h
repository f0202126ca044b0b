#pragma once
// Every sound the level mechanics ask for goes through here, so the calls to the sound
// player sit in one place. Each request is also raised as an event (tests and the
// frame-stamped level logs listen), and then handed to the sound player when one is loaded.
#include <string>

#include "platform/core/Delegate.h"

namespace Quellbrook::Core {

class LevelSounds {
public:
    static void PlayAudioPullPin() { Play("PullPin"); }
    static void PlayAudioWaterLava() { Play("WaterLava"); }
    static void PlayAudioLavaCollision() { Play("LavaCollision"); }
    static void PlayAudioPlayerWin() { Play("PlayerWin"); }
    static void PlayAudioPlayerYahoo() { Play("PlayerYahoo"); }
    static void PlayAudioPlayerDie() { Play("PlayerDie"); }
    static void PlayAudioPlayerIce() { Play("PlayerIce"); }

    // The name of each sound as it is asked for.
    static Platform::Event<const std::string&>& Requested();

private:
    static void Play(const std::string& name);
};

}  // namespace Quellbrook::Core
