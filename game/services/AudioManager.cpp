/*
 * Plays the game's music and sound effects through two separate audio sources. The PlayAudio…
 * methods fetch the sound table through Table and pick one entry from it. Background entries go to
 * PlayAudioBackGround, which loops a clip on the music source; the rest go to PlayAudio, which
 * fires a one-shot on the effects source. The two player settings in DataHander are checked in
 * those two helpers, so the methods built on them need no checks of their own. PlayMuzic and
 * PauseMuzic act on the music source directly.
 */
#include "game/services/AudioManager.h"

#include "game/flow/DataHander.h"
#include "platform/core/Log.h"

PLATFORM_REGISTER_TYPE(Quellbrook::Controller::AudioManager, "Quellbrook.Controller.AudioManager")

namespace Quellbrook::Controller {

using Data::DataHander;

// The strings are the names under which fields and methods are registered, and they repeat the
// members' spelling, odd ones included. Renaming a member does not change its string, so keep the
// two in step, and add a line here for a new sound that must be reachable by name.
void AudioManager::Describe(Platform::TypeBuilder<AudioManager>& t) {
    t.Include<Pattern::Singleton<AudioManager>>()
        .Field("audioResoures", &AudioManager::audioResoures)
        .Field("audioSoure", &AudioManager::audioSoure)
        .Field("audioSoureMusice", &AudioManager::audioSoureMusice)
        .Method("PlayAudioLoadingBG", &AudioManager::PlayAudioLoadingBG)
        .Method("PlayAudioGameMenuBG", &AudioManager::PlayAudioGameMenuBG)
        .Method("PlayAudioGamePlayBG", &AudioManager::PlayAudioGamePlayBG)
        .Method("PlayAudioGamePlayBGFightBoss", &AudioManager::PlayAudioGamePlayBGFightBoss)
        .Method("PlayAudioKingBG", &AudioManager::PlayAudioKingBG)
        .Method("PlayAudioClickButton", &AudioManager::PlayAudioClickButton)
        .Method("PlayAudioClickButtonFightBoss", &AudioManager::PlayAudioClickButtonFightBoss)
        .Method("PlayAudioStartGame", &AudioManager::PlayAudioStartGame)
        .Method("PlayAudioWinGame", &AudioManager::PlayAudioWinGame)
        .Method("PlayAudioLoseGame", &AudioManager::PlayAudioLoseGame)
        .Method("PlayAudioWaterFlow", &AudioManager::PlayAudioWaterFlow)
        .Method("PlayAudioWaterLava", &AudioManager::PlayAudioWaterLava)
        .Method("PlayAudioCoinMove", &AudioManager::PlayAudioCoinMove)
        .Method("PlayAudioProcess", &AudioManager::PlayAudioProcess)
        .Method("PlayAudioPullPin", &AudioManager::PlayAudioPullPin)
        .Method("PlayAudioLavaCollision", &AudioManager::PlayAudioLavaCollision)
        .Method("PlayAudioCutRope", &AudioManager::PlayAudioCutRope)
        .Method("PlayAudioBomb", &AudioManager::PlayAudioBomb)
        .Method("PlayAudioRock", &AudioManager::PlayAudioRock)
        .Method("PlayAudioIceBreak", &AudioManager::PlayAudioIceBreak)
        .Method("PlayAudioIceMelt", &AudioManager::PlayAudioIceMelt)
        .Method("PlayAudioTeleport", &AudioManager::PlayAudioTeleport)
        .Method("PlayAudioGift", &AudioManager::PlayAudioGift)
        .Method("PlayAudioPlayerDie", &AudioManager::PlayAudioPlayerDie)
        .Method("PlayAudioPlayerIce", &AudioManager::PlayAudioPlayerIce)
        .Method("PlayAudioPlayerWin", &AudioManager::PlayAudioPlayerWin)
        .Method("PlayAudioPlayerYahoo", &AudioManager::PlayAudioPlayerYahoo)
        .Method("PlayAudioEnemyDie", &AudioManager::PlayAudioEnemyDie)
        .Method("PlayAudioEnemyDieIce", &AudioManager::PlayAudioEnemyDieIce)
        .Method("PlayAudioEnemyAttack", &AudioManager::PlayAudioEnemyAttack)
        .Method("PlayAudioBuild", &AudioManager::PlayAudioBuild)
        .Method("PlayAudioBuilded", &AudioManager::PlayAudioBuilded)
        .Method("PlayAudioHasCoin", &AudioManager::PlayAudioHasCoin)
        .Method("PlayAudioCreateCoin", &AudioManager::PlayAudioCreateCoin)
        .Method("PlayAudioTouchedUp", &AudioManager::PlayAudioTouchedUp)
        .Method("PlayAudioUnLockWorld", &AudioManager::PlayAudioUnLockWorld)
        .Method("PlayAudioFishCreateCoin", &AudioManager::PlayAudioFishCreateCoin)
        .Method("PlayAudioBankUpdate", &AudioManager::PlayAudioBankUpdate)
        .Method("PlayAudioTapFish", &AudioManager::PlayAudioTapFish)
        .Method("PlayAudioOpenChest", &AudioManager::PlayAudioOpenChest)
        .Method("PlayAudioShowChestRoom", &AudioManager::PlayAudioShowChestRoom)
        .Method("PlayAudioCreateKey", &AudioManager::PlayAudioCreateKey)
        .Method("PlayAudioKeyMove", &AudioManager::PlayAudioKeyMove)
        .Method("PlayMuzic", &AudioManager::PlayMuzic)
        .Method("PauseMuzic", &AudioManager::PauseMuzic);
}

// The loading music starts with the object, so the audio sources and the table must be assigned by
// then for it to be heard.
void AudioManager::OnStart() { PlayAudioLoadingBG(); }

// Returns null when no table is assigned, and callers then do nothing. The error is logged on the
// first such call only; otherwise each click or effect would repeat it. The reference is read anew
// on each call, so a table assigned later is picked up.
AudioResoures* AudioManager::Table() {
    AudioResoures* t = audioResoures.Get();
    if (t == nullptr && !warnedNoTable_) {
        warnedNoTable_ = true;
        Platform::Log::Error("The audio manager on '" + GetSceneObject().Name() + "' has no sound table; it plays nothing");
    }
    return t;
}

// Switches the music to another clip. The clip and the loop flag are set even when music is turned
// off, so a later PlayMuzic starts the track of the current screen and not an older one. Only the
// clip is handed over, so no volume from the table is applied to music.
void AudioManager::PlayAudioBackGround(Platform::AudioClip* audioBg) {
    Platform::AudioSource* music = audioSoureMusice.Get();
    if (music == nullptr) return;
    music->SetClip(audioBg);
    music->SetLoop(true);
    if (DataHander::muzicStatus) music->Play();
}

// Effects obey `audioStatus` while music obeys `muzicStatus`, so a player can silence one and keep
// the other. The sound's own volume from the table goes with the clip, which allows loud and quiet
// effects to share one source.
void AudioManager::PlayAudio(const AudioResoures::Sound& sound) {
    if (!DataHander::audioStatus) return;
    Platform::AudioSource* effects = audioSoure.Get();
    if (effects == nullptr) return;
    effects->PlayOneShot(sound.audioClip.Get(), sound.volume);
}

// Resumes paused music where it stopped and starts it from the beginning otherwise; music that is
// already playing is left alone, so a repeated call does not restart it. The `muzicStatus` setting
// is not checked here, so the caller decides whether music may play.
void AudioManager::PlayMuzic() {
    Platform::AudioSource* music = audioSoureMusice.Get();
    if (music == nullptr || music->IsPlaying()) return;
    if (music->IsPaused()) music->UnPause();
    else music->Play();
}

// Pauses instead of stopping, so that PlayMuzic can carry on from the same place. Music that is
// not playing is left as it is.
void AudioManager::PauseMuzic() {
    Platform::AudioSource* music = audioSoureMusice.Get();
    if (music != nullptr && music->IsPlaying()) music->Pause();
}

// This and the other background methods replace whatever clip the music source held, so only one
// track is current at a time.
void AudioManager::PlayAudioLoadingBG() {
    if (AudioResoures* t = Table()) PlayAudioBackGround(t->audioBgLoading.audioClip.Get());
}

void AudioManager::PlayAudioGameMenuBG() {
    if (AudioResoures* t = Table()) PlayAudioBackGround(t->audioBgGamemenu.audioClip.Get());
}

void AudioManager::PlayAudioGamePlayBG() {
    if (AudioResoures* t = Table()) PlayAudioBackGround(t->audioBgGameplay.audioClip.Get());
}

// Nothing here returns to the ordinary track after the fight; that takes a call to another
// background method.
void AudioManager::PlayAudioGamePlayBGFightBoss() {
    if (AudioResoures* t = Table()) PlayAudioBackGround(t->audioBgGameplayFightBoss.audioClip.Get());
}

// The entry lacks the audioBg prefix of the other background tracks, but it loops on the music
// source just as they do.
void AudioManager::PlayAudioKingBG() {
    if (AudioResoures* t = Table()) PlayAudioBackGround(t->audioKingDom.audioClip.Get());
}

// From here on the methods play effects: they pass the whole table entry, not just the clip,
// because PlayAudio needs its volume as well.
void AudioManager::PlayAudioClickButton() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioClickButton);
}

void AudioManager::PlayAudioClickButtonFightBoss() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioClickButtonFightBoss);
}

void AudioManager::PlayAudioStartGame() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioStartGame);
}

void AudioManager::PlayAudioWinGame() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioWinGame);
}

void AudioManager::PlayAudioLoseGame() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioLoseGame);
}

void AudioManager::PlayAudioWaterFlow() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioWaterFlow);
}

void AudioManager::PlayAudioWaterLava() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioWaterLava);
}

void AudioManager::PlayAudioCoinMove() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioCoinMove);
}

// ProcessController::LoadProcess calls this as the progress line starts to move.
void AudioManager::PlayAudioProcess() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioProcess);
}

void AudioManager::PlayAudioPullPin() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioPullPin);
}

void AudioManager::PlayAudioLavaCollision() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioLavaCollision);
}

void AudioManager::PlayAudioCutRope() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioCutRope);
}

void AudioManager::PlayAudioBomb() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioBomb);
}

void AudioManager::PlayAudioRock() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioRock);
}

void AudioManager::PlayAudioIceBreak() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioIceBreak);
}

void AudioManager::PlayAudioIceMelt() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioIceMelt);
}

void AudioManager::PlayAudioTeleport() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioTeleport);
}

void AudioManager::PlayAudioGift() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioGift);
}

void AudioManager::PlayAudioPlayerDie() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioPlayerDie);
}

// Uses the entry audioPlayerDieIce, although the method's name leaves out "Die";
// PlayAudioEnemyDieIce below keeps it.
void AudioManager::PlayAudioPlayerIce() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioPlayerDieIce);
}

void AudioManager::PlayAudioPlayerWin() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioPlayerWin);
}

void AudioManager::PlayAudioPlayerYahoo() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioPlayerYahoo);
}

void AudioManager::PlayAudioEnemyDie() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioEnemyDie);
}

void AudioManager::PlayAudioEnemyDieIce() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioEnemyDieIce);
}

void AudioManager::PlayAudioEnemyAttack() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioEnemyAttack);
}

void AudioManager::PlayAudioBuild() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioBuild);
}

void AudioManager::PlayAudioBuilded() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioBuilded);
}

void AudioManager::PlayAudioHasCoin() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioHasCoin);
}

void AudioManager::PlayAudioCreateCoin() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioCreateCoin);
}

void AudioManager::PlayAudioTouchedUp() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioTouchedUp);
}

// The table spells this entry audioUnlockWorld, while the method and its registered name use
// "UnLock".
void AudioManager::PlayAudioUnLockWorld() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioUnlockWorld);
}

// Has its own table entry, so its clip and volume can differ from those of PlayAudioCreateCoin.
void AudioManager::PlayAudioFishCreateCoin() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioFishCreateCoin);
}

void AudioManager::PlayAudioBankUpdate() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioBankUpdate);
}

void AudioManager::PlayAudioTapFish() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioTapFish);
}

void AudioManager::PlayAudioOpenChest() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioOpenChest);
}

void AudioManager::PlayAudioShowChestRoom() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioShowChestRoom);
}

void AudioManager::PlayAudioCreateKey() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioCreateKey);
}

// As with the other effects, the caller gets no sign of whether anything was played.
void AudioManager::PlayAudioKeyMove() {
    if (AudioResoures* t = Table()) PlayAudio(t->audioKeyMove);
}

}  // namespace Quellbrook::Controller
