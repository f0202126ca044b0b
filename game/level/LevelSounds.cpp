/*
 * Sends each level sound down one path: a named wrapper calls Play, which raises the name as an
 * event and then calls the matching AudioManager method. The event is the only shared state, and
 * listeners hear it whether or not a sound player exists.
 */
#include "game/level/LevelSounds.h"

#include "game/services/AudioManager.h"

namespace Quellbrook::Core {

using Controller::AudioManager;

Platform::Event<const std::string&>& LevelSounds::Requested() {
    // Built on first use, so a listener can subscribe at any time without depending on the
    // initialisation order of other statics.
    static Platform::Event<const std::string&> requested;
    return requested;
}

void LevelSounds::Play(const std::string& name, Operation operation) {
    // Raised before the player is looked up, so a request is recorded even in a scene without
    // sound.
    Requested().Invoke(name);
    // `operation` is a pointer to a member function; the inner parentheses are needed because the
    // call would otherwise bind before `->*`.
    if (AudioManager* audio = AudioManager::FindInstance()) (audio->*operation)();
}

// In each wrapper the text is what listeners receive and the pointer is what plays. The compiler
// does not check that they match, so change both together.
void LevelSounds::PlayAudioPullPin() { Play("PullPin", &AudioManager::PlayAudioPullPin); }
void LevelSounds::PlayAudioWaterLava() { Play("WaterLava", &AudioManager::PlayAudioWaterLava); }
void LevelSounds::PlayAudioLavaCollision() { Play("LavaCollision", &AudioManager::PlayAudioLavaCollision); }
void LevelSounds::PlayAudioPlayerWin() { Play("PlayerWin", &AudioManager::PlayAudioPlayerWin); }
void LevelSounds::PlayAudioPlayerYahoo() { Play("PlayerYahoo", &AudioManager::PlayAudioPlayerYahoo); }
void LevelSounds::PlayAudioPlayerDie() { Play("PlayerDie", &AudioManager::PlayAudioPlayerDie); }
void LevelSounds::PlayAudioPlayerIce() { Play("PlayerIce", &AudioManager::PlayAudioPlayerIce); }
void LevelSounds::PlayAudioEnemyAttack() { Play("EnemyAttack", &AudioManager::PlayAudioEnemyAttack); }
void LevelSounds::PlayAudioEnemyDie() { Play("EnemyDie", &AudioManager::PlayAudioEnemyDie); }
void LevelSounds::PlayAudioBomb() { Play("Bomb", &AudioManager::PlayAudioBomb); }
void LevelSounds::PlayAudioRock() { Play("Rock", &AudioManager::PlayAudioRock); }
void LevelSounds::PlayAudioIceBreak() { Play("IceBreak", &AudioManager::PlayAudioIceBreak); }
void LevelSounds::PlayAudioIceMelt() { Play("IceMelt", &AudioManager::PlayAudioIceMelt); }
void LevelSounds::PlayAudioTeleport() { Play("Teleport", &AudioManager::PlayAudioTeleport); }

}  // namespace Quellbrook::Core
