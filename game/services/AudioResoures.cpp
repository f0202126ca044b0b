/*
 * Makes the entries of the sound table reachable by name and checks them when the asset is
 * enabled. The type description binds each field to a text name, EntryNames lists the same names
 * in declaration order, and Entry turns a name into the address of its field. OnEnable walks the
 * list through Entry and throws at the first entry that has no clip or a volume out of range. The
 * three lists are written by hand, so a new sound needs its field in the header and a line in each
 * list here, spelled the same way.
 */
#include "game/services/AudioResoures.h"

#include "platform/core/Errors.h"

PLATFORM_REGISTER_TYPE(AudioResoures, "AudioResoures")

void AudioResoures::Sound::Describe(Platform::TypeBuilder<Sound>& t) {
    // The quoted names are separate from the C++ members: an entry is described as a nested pair
    // of clip and volume, which is why Sound has a description of its own.
    t.Field("audioClip", &Sound::audioClip).Field("volume", &Sound::volume);
}

// Binds each entry through a member pointer, so a renamed member fails to compile until its
// pointer is changed, while a wrong quoted name compiles unnoticed. A field left out here also
// compiles, but is then missing from the type's description.
void AudioResoures::Describe(Platform::TypeBuilder<AudioResoures>& t) {
    t.Field("audioBgLoading", &AudioResoures::audioBgLoading)
        .Field("audioBgGamemenu", &AudioResoures::audioBgGamemenu)
        .Field("audioBgGameplay", &AudioResoures::audioBgGameplay)
        .Field("audioBgGameplayFightBoss", &AudioResoures::audioBgGameplayFightBoss)
        .Field("audioKingDom", &AudioResoures::audioKingDom)
        .Field("audioClickButton", &AudioResoures::audioClickButton)
        .Field("audioClickButtonFightBoss", &AudioResoures::audioClickButtonFightBoss)
        .Field("audioStartGame", &AudioResoures::audioStartGame)
        .Field("audioWinGame", &AudioResoures::audioWinGame)
        .Field("audioLoseGame", &AudioResoures::audioLoseGame)
        .Field("audioWaterFlow", &AudioResoures::audioWaterFlow)
        .Field("audioWaterLava", &AudioResoures::audioWaterLava)
        .Field("audioCoinMove", &AudioResoures::audioCoinMove)
        .Field("audioProcess", &AudioResoures::audioProcess)
        .Field("audioPullPin", &AudioResoures::audioPullPin)
        .Field("audioLavaCollision", &AudioResoures::audioLavaCollision)
        .Field("audioCutRope", &AudioResoures::audioCutRope)
        .Field("audioBomb", &AudioResoures::audioBomb)
        .Field("audioRock", &AudioResoures::audioRock)
        .Field("audioIceBreak", &AudioResoures::audioIceBreak)
        .Field("audioIceMelt", &AudioResoures::audioIceMelt)
        .Field("audioTeleport", &AudioResoures::audioTeleport)
        .Field("audioGift", &AudioResoures::audioGift)
        .Field("audioPlayerDie", &AudioResoures::audioPlayerDie)
        .Field("audioPlayerDieIce", &AudioResoures::audioPlayerDieIce)
        .Field("audioPlayerWin", &AudioResoures::audioPlayerWin)
        .Field("audioPlayerYahoo", &AudioResoures::audioPlayerYahoo)
        .Field("audioEnemyDie", &AudioResoures::audioEnemyDie)
        .Field("audioEnemyDieIce", &AudioResoures::audioEnemyDieIce)
        .Field("audioEnemyAttack", &AudioResoures::audioEnemyAttack)
        .Field("audioBuild", &AudioResoures::audioBuild)
        .Field("audioBuilded", &AudioResoures::audioBuilded)
        .Field("audioHasCoin", &AudioResoures::audioHasCoin)
        .Field("audioCreateCoin", &AudioResoures::audioCreateCoin)
        .Field("audioTouchedUp", &AudioResoures::audioTouchedUp)
        .Field("audioUnlockWorld", &AudioResoures::audioUnlockWorld)
        .Field("audioFishCreateCoin", &AudioResoures::audioFishCreateCoin)
        .Field("audioBankUpdate", &AudioResoures::audioBankUpdate)
        .Field("audioTapFish", &AudioResoures::audioTapFish)
        .Field("audioOpenChest", &AudioResoures::audioOpenChest)
        .Field("audioShowChestRoom", &AudioResoures::audioShowChestRoom)
        .Field("audioCreateKey", &AudioResoures::audioCreateKey)
        .Field("audioKeyMove", &AudioResoures::audioKeyMove);
}

// The names OnEnable checks, in the order it checks them. A field missing from this list can still
// be found through Entry, but its clip and volume go unchecked.
const std::vector<std::string>& AudioResoures::EntryNames() {
    // Built at the first call and shared by all tables, since the names belong to the type and not
    // to one asset. The returned reference stays valid until the program ends.
    static const std::vector<std::string> names = {
        "audioBgLoading",
        "audioBgGamemenu",
        "audioBgGameplay",
        "audioBgGameplayFightBoss",
        "audioKingDom",
        "audioClickButton",
        "audioClickButtonFightBoss",
        "audioStartGame",
        "audioWinGame",
        "audioLoseGame",
        "audioWaterFlow",
        "audioWaterLava",
        "audioCoinMove",
        "audioProcess",
        "audioPullPin",
        "audioLavaCollision",
        "audioCutRope",
        "audioBomb",
        "audioRock",
        "audioIceBreak",
        "audioIceMelt",
        "audioTeleport",
        "audioGift",
        "audioPlayerDie",
        "audioPlayerDieIce",
        "audioPlayerWin",
        "audioPlayerYahoo",
        "audioEnemyDie",
        "audioEnemyDieIce",
        "audioEnemyAttack",
        "audioBuild",
        "audioBuilded",
        "audioHasCoin",
        "audioCreateCoin",
        "audioTouchedUp",
        "audioUnlockWorld",
        "audioFishCreateCoin",
        "audioBankUpdate",
        "audioTapFish",
        "audioOpenChest",
        "audioShowChestRoom",
        "audioCreateKey",
        "audioKeyMove"};
    return names;
}

// Compares the name with each entry in turn, exactly and with case: "audioBomb" gives that field,
// "audiobomb" gives null. The pointer leads into this object, so the caller does not own it,
// changes through it alter the table itself, and it must not be used after the table is gone. The
// last name, "audioKeyMove", costs 43 comparisons, so a full walk over the list makes 946, which
// is small for a check at load.
AudioResoures::Sound* AudioResoures::Entry(const std::string& name) {
    if (name == "audioBgLoading") return &audioBgLoading;
    if (name == "audioBgGamemenu") return &audioBgGamemenu;
    if (name == "audioBgGameplay") return &audioBgGameplay;
    if (name == "audioBgGameplayFightBoss") return &audioBgGameplayFightBoss;
    if (name == "audioKingDom") return &audioKingDom;
    if (name == "audioClickButton") return &audioClickButton;
    if (name == "audioClickButtonFightBoss") return &audioClickButtonFightBoss;
    if (name == "audioStartGame") return &audioStartGame;
    if (name == "audioWinGame") return &audioWinGame;
    if (name == "audioLoseGame") return &audioLoseGame;
    if (name == "audioWaterFlow") return &audioWaterFlow;
    if (name == "audioWaterLava") return &audioWaterLava;
    if (name == "audioCoinMove") return &audioCoinMove;
    if (name == "audioProcess") return &audioProcess;
    if (name == "audioPullPin") return &audioPullPin;
    if (name == "audioLavaCollision") return &audioLavaCollision;
    if (name == "audioCutRope") return &audioCutRope;
    if (name == "audioBomb") return &audioBomb;
    if (name == "audioRock") return &audioRock;
    if (name == "audioIceBreak") return &audioIceBreak;
    if (name == "audioIceMelt") return &audioIceMelt;
    if (name == "audioTeleport") return &audioTeleport;
    if (name == "audioGift") return &audioGift;
    if (name == "audioPlayerDie") return &audioPlayerDie;
    if (name == "audioPlayerDieIce") return &audioPlayerDieIce;
    if (name == "audioPlayerWin") return &audioPlayerWin;
    if (name == "audioPlayerYahoo") return &audioPlayerYahoo;
    if (name == "audioEnemyDie") return &audioEnemyDie;
    if (name == "audioEnemyDieIce") return &audioEnemyDieIce;
    if (name == "audioEnemyAttack") return &audioEnemyAttack;
    if (name == "audioBuild") return &audioBuild;
    if (name == "audioBuilded") return &audioBuilded;
    if (name == "audioHasCoin") return &audioHasCoin;
    if (name == "audioCreateCoin") return &audioCreateCoin;
    if (name == "audioTouchedUp") return &audioTouchedUp;
    if (name == "audioUnlockWorld") return &audioUnlockWorld;
    if (name == "audioFishCreateCoin") return &audioFishCreateCoin;
    if (name == "audioBankUpdate") return &audioBankUpdate;
    if (name == "audioTapFish") return &audioTapFish;
    if (name == "audioOpenChest") return &audioOpenChest;
    if (name == "audioShowChestRoom") return &audioShowChestRoom;
    if (name == "audioCreateKey") return &audioCreateKey;
    if (name == "audioKeyMove") return &audioKeyMove;
    // An unknown name is reported by null and not by an exception, so a caller with a name from
    // outside EntryNames has to test the result.
    return nullptr;
}

// Throws at the first bad entry, so one load reports one problem: with both audioBgLoading and
// audioBomb lacking a clip, only audioBgLoading is named, as it comes first in the list.
void AudioResoures::OnEnable() {
    for (const std::string& name : EntryNames()) {
        // Used without a null test, which holds only while every name in EntryNames has its branch
        // in Entry.
        Sound* s = Entry(name);
        // Music and effects are held to the same rule, so an unused sound needs a clip as well.
        if (!s->audioClip.IsSet()) throw Platform::AssetError(name + ": expected an entry with an audio clip");
        // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
        // The ends are allowed: 0 and 1 pass, while 1.2 in audioBomb throws "audioBomb.volume:
        // expected a volume from 0 to 1".
        if (!(s->volume >= 0.0f && s->volume <= 1.0f))
            throw Platform::AssetError(name + ".volume: expected a volume from 0 to 1");
    }
}
