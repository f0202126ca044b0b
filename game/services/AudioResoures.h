#pragma once
// The sound table: one entry (clip, volume) per sound of the game, authored in the resource
// "AudioResoures". Every entry must name a clip: a missing one rejects the asset, naming the
// file and the entry. A clip whose file cannot be decoded logs one error naming it and plays
// nothing.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

class AudioResoures : public Platform::DataAsset {
public:
    struct Sound {
        /// The clip played for the entry.
        Platform::Ref<Platform::AudioClip> audioClip;
        /// Volume scale of an effect, 0 to 1 (default 1); music entries use only their clip.
        float volume = 1.0f;
        static void Describe(Platform::TypeBuilder<Sound>& t);
    };

    // Authored, in declaration order: the five music tracks, then the effects.
    Sound audioBgLoading;
    Sound audioBgGamemenu;
    Sound audioBgGameplay;
    Sound audioBgGameplayFightBoss;
    Sound audioKingDom;
    Sound audioClickButton;
    Sound audioClickButtonFightBoss;
    Sound audioStartGame;
    Sound audioWinGame;
    Sound audioLoseGame;
    Sound audioWaterFlow;
    Sound audioWaterLava;
    Sound audioCoinMove;
    Sound audioProcess;
    Sound audioPullPin;
    Sound audioLavaCollision;
    Sound audioCutRope;
    Sound audioBomb;
    Sound audioRock;
    Sound audioIceBreak;
    Sound audioIceMelt;
    Sound audioTeleport;
    Sound audioGift;
    Sound audioPlayerDie;
    Sound audioPlayerDieIce;
    Sound audioPlayerWin;
    Sound audioPlayerYahoo;
    Sound audioEnemyDie;
    Sound audioEnemyDieIce;
    Sound audioEnemyAttack;
    Sound audioBuild;
    Sound audioBuilded;
    Sound audioHasCoin;
    Sound audioCreateCoin;
    Sound audioTouchedUp;
    Sound audioUnlockWorld;
    Sound audioFishCreateCoin;
    Sound audioBankUpdate;
    Sound audioTapFish;
    Sound audioOpenChest;
    Sound audioShowChestRoom;
    Sound audioCreateKey;
    Sound audioKeyMove;

    // The resource path the game loads the table from.
    static constexpr const char* kResourcePath = "AudioResoures";

    // Entry names in declaration order, and the entry of that name (null when none).
    static const std::vector<std::string>& EntryNames();
    Sound* Entry(const std::string& name);

    void OnEnable() override;

    static void Describe(Platform::TypeBuilder<AudioResoures>& t);
};
