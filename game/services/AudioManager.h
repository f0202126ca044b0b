#pragma once
// The game's sound player: one operation per entry of the sound table. A music operation puts
// its track on the music source, looped, and starts it from the beginning only while music is
// on (off: the clip is set and stays silent). An effect operation plays its clip once on the
// effects source at the entry's volume, overlapping whatever plays, only while sound is on.
// Both settings are read at every call. The loading music starts when the manager starts.
#include "game/flow/Singleton.h"
#include "game/services/AudioResoures.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace Quellbrook::Controller {

class AudioManager : public Pattern::Singleton<AudioManager> {
public:
    // Authored.
    /// The sound table (normally the resource "AudioResoures").
    Platform::Ref<AudioResoures> audioResoures;
    /// The effects source.
    Platform::Ref<Platform::AudioSource> audioSoure;
    /// The music source.
    Platform::Ref<Platform::AudioSource> audioSoureMusice;

    void PlayAudioLoadingBG();
    void PlayAudioGameMenuBG();
    void PlayAudioGamePlayBG();
    void PlayAudioGamePlayBGFightBoss();
    void PlayAudioKingBG();
    void PlayAudioClickButton();
    void PlayAudioClickButtonFightBoss();
    void PlayAudioStartGame();
    void PlayAudioWinGame();
    void PlayAudioLoseGame();
    void PlayAudioWaterFlow();
    void PlayAudioWaterLava();
    void PlayAudioCoinMove();
    void PlayAudioProcess();
    void PlayAudioPullPin();
    void PlayAudioLavaCollision();
    void PlayAudioCutRope();
    void PlayAudioBomb();
    void PlayAudioRock();
    void PlayAudioIceBreak();
    void PlayAudioIceMelt();
    void PlayAudioTeleport();
    void PlayAudioGift();
    void PlayAudioPlayerDie();
    void PlayAudioPlayerIce();
    void PlayAudioPlayerWin();
    void PlayAudioPlayerYahoo();
    void PlayAudioEnemyDie();
    void PlayAudioEnemyDieIce();
    void PlayAudioEnemyAttack();
    void PlayAudioBuild();
    void PlayAudioBuilded();
    void PlayAudioHasCoin();
    void PlayAudioCreateCoin();
    void PlayAudioTouchedUp();
    void PlayAudioUnLockWorld();
    void PlayAudioFishCreateCoin();
    void PlayAudioBankUpdate();
    void PlayAudioTapFish();
    void PlayAudioOpenChest();
    void PlayAudioShowChestRoom();
    void PlayAudioCreateKey();
    void PlayAudioKeyMove();

    // Starts the music source when it is not playing (a paused track resumes).
    void PlayMuzic();
    // Pauses the music source when it is playing.
    void PauseMuzic();

    void OnStart() override;

    static void Describe(Platform::TypeBuilder<AudioManager>& t);

private:
    void PlayAudioBackGround(Platform::AudioClip* audioBg);
    void PlayAudio(const AudioResoures::Sound& sound);
    // The table, or null with one error when none is authored.
    AudioResoures* Table();
    bool warnedNoTable_ = false;
};

}  // namespace Quellbrook::Controller
