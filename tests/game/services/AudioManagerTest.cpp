// The sound player on the game's own managers template and sound table: each setting against
// each kind of operation gives the recorded source state, and every operation plays its own
// clip. A broken sound table fails at load naming the file and the entry.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/DataHander.h"
#include "game/services/AudioManager.h"
#include "game/services/AudioResoures.h"
#include "game/services/SettingManager.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Assets.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "tests/game/flow/AssetsRoot.h"

using Kind = Platform::AudioRecord::Kind;
using Quellbrook::Controller::AudioManager;
using Quellbrook::Controller::SettingManager;
using Quellbrook::Data::DataHander;

namespace {

// Plays sounds on a real engine and reads the outcome from the audio module's recorder. A fixture
// test sets the two static settings, calls Start to build the engine, then Managers to load the
// prefab, and acts only after that. Loading the managers already leaves a record of the loading
// track, so tests that look at one operation clear the recorder first. The last test skips the
// fixture: it writes its own sound tables to a temporary asset root and wires a player by hand.
class AudioManagerTest : public ::testing::Test {
public:
    // The memory store goes in before Reset, so whatever the reset reads or writes stays away from
    // real preferences. The two flags are set after it, so every test starts with sound and music
    // on whatever Reset leaves behind.
    void SetUp() override {
        Platform::Prefs::Use(std::make_shared<Platform::MemoryStore>());
        DataHander::Reset();
        DataHander::audioStatus = true;
        DataHander::muzicStatus = true;
    }
    void TearDown() override {
        // The driver was built on the engine, so it has to go first. The memory store stays in
        // place until both are gone, so a write during teardown still lands there.
        driver_.reset();
        engine_.reset();
        Platform::Prefs::Use(nullptr);
    }
    // Has to run before Managers and Recorder, which need a live engine with the audio module in
    // it. The settings should be set before Managers, since the player reads them as it starts.
    void Start(const std::filesystem::path& assets = {}) {
        Platform::EngineOptions options;
        options.assetsRoot = assets;
        engine_ = std::make_unique<Platform::Engine>(options);
        engine_->AddModule<Platform::AudioModule>();
        driver_.emplace(*engine_);
    }
    // Loads a fresh copy of the prefab and steps once so that its components start. With music on,
    // the loading track has been recorded as played by the time this returns.
    AudioManager& Managers() {
        Platform::Instantiate(*Platform::Resources::Load<Platform::SceneObject>("Prefabs/Managers"));
        driver_->Step();
        return AudioManager::Instance();
    }
    Platform::AudioRecorder& Recorder() { return Platform::AudioModule::Require().Recorder(); }
    // Gives the clip names of one kind of record from one source, in recorded order and with
    // repeats kept: two CoinMove one-shots come back as two entries.
    std::vector<std::string> Records(Kind kind, const std::string& source) {
        std::vector<std::string> out;
        for (const auto& r : Recorder().Of(kind))
            if (r.source == source) out.push_back(r.clip);
        return out;
    }
    // Dereferences the source without a check, so it is for use after Managers.
    Platform::AudioSource& Music(AudioManager& a) { return *a.audioSoureMusice; }

    // Declared before driver_, so plain member destruction also drops the driver before the engine
    // it refers to.
    std::unique_ptr<Platform::Engine> engine_;
    // Optional because a driver needs an engine, and there is none until Start.
    std::optional<Platform::FixedStepDriver> driver_;
};

}  // namespace

// The recorder is not cleared here: the one Play record comes from loading the managers, with no
// call on the player.
TEST_F(AudioManagerTest, TheLoadingMusicStartsWithTheManager) {
    Start();
    AudioManager& audio = Managers();
    EXPECT_EQ(Records(Kind::Play, "Music"), std::vector<std::string>{"BgLoading"});
    EXPECT_TRUE(Music(audio).IsPlaying());
    EXPECT_TRUE(Music(audio).Loop());
    EXPECT_NE(SettingManager::FindInstance(), nullptr);
}

// Each row gets its own engine, so no clip or pause carries over from one row to the next.
TEST_F(AudioManagerTest, SettingsAgainstOperations) {
    // The flags hold while the managers load. The two lists cover just what act caused, while the
    // last two fields describe the music source afterwards. As act is a plain function pointer,
    // the lambdas cannot capture anything.
    struct Case {
        const char* name;
        bool sound, music;
        void (*act)(AudioManager&);
        std::vector<std::string> musicPlays, effects;
        bool musicPlaying;
        std::string musicClip;
    };
    // A row with music on and an effect call expects no music plays but still a playing source:
    // BgLoading began before the recorder was cleared and goes on underneath.
    const std::vector<Case> cases = {
        {"music on: the track restarts looped", true, true, [](AudioManager& a) { a.PlayAudioGameMenuBG(); },
         {"BgGamemenu"}, {}, true, "BgGamemenu"},
        {"music off: the clip is set and stays silent", true, false, [](AudioManager& a) { a.PlayAudioKingBG(); }, {}, {},
         false, "KingDom"},
        {"sound on: a one-shot", true, true, [](AudioManager& a) { a.PlayAudioPullPin(); }, {}, {"PullPin"}, true, "BgLoading"},
        {"sound off: nothing", false, true, [](AudioManager& a) { a.PlayAudioBomb(); }, {}, {}, true, "BgLoading"},
        {"effects overlap", true, false,
         [](AudioManager& a) {
             // The same clip twice in a row must give two one-shots, so a repeat is neither merged
             // with the first nor dropped.
             a.PlayAudioCoinMove();
             a.PlayAudioCoinMove();
             a.PlayAudioHasCoin();
         },
         {}, {"CoinMove", "CoinMove", "HasCoin"}, false, "BgLoading"},
        {"music off, then on: the set track plays", true, false,
         [](AudioManager& a) {
             // With music off this sets the clip without playing it. SetupMuzic then finds the
             // flag on and plays that clip, which gives exactly one Play of BgGameplay and none of
             // BgLoading.
             a.PlayAudioGamePlayBG();
             DataHander::muzicStatus = true;
             SettingManager::Instance().SetupMuzic();
         },
         {"BgGameplay"}, {}, true, "BgGameplay"},
        {"music switched off pauses at once", true, true,
         [](AudioManager&) {
             // Here the running track must stop through UpdateSetting. The clip stays BgLoading,
             // so the source still knows what to go on with.
             DataHander::muzicStatus = false;
             SettingManager::Instance().UpdateSetting();
         },
         {}, {}, false, "BgLoading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the managers load, because the loading track obeys them too: in the "effects
        // overlap" row BgLoading is set as the clip but never plays.
        DataHander::audioStatus = c.sound;
        DataHander::muzicStatus = c.music;
        Start();
        AudioManager& audio = Managers();
        // Drops the records made while loading. Otherwise each row with music on would list
        // BgLoading ahead of its own plays.
        Recorder().Clear();
        c.act(audio);
        EXPECT_EQ(Records(Kind::Play, "Music"), c.musicPlays);
        EXPECT_EQ(Records(Kind::OneShot, "Effects"), c.effects);
        EXPECT_EQ(Music(audio).IsPlaying(), c.musicPlaying);
        // Stops the test on a null clip, since the next line reads its name.
        ASSERT_NE(Music(audio).Clip(), nullptr);
        EXPECT_EQ(Music(audio).Clip()->Name(), c.musicClip);
        // Start builds the new engine before it lets go of the old one, so without these two
        // resets two engines would be alive at once and the old driver would outlive its engine.
        driver_.reset();
        engine_.reset();
    }
}

TEST_F(AudioManagerTest, PauseThenPlayResumesAndEachSettingIsReadAtTheCall) {
    Start();
    AudioManager& audio = Managers();
    audio.PauseMuzic();
    audio.PauseMuzic();  // already paused: nothing more
    // Nothing was cleared since loading, so this also shows that starting up records no pause.
    EXPECT_EQ(Recorder().Of(Kind::Pause).size(), 1u);
    audio.PlayMuzic();
    audio.PlayMuzic();  // already playing: nothing more
    // Resume is a kind of its own, apart from Play: the track goes on and does not start over.
    EXPECT_EQ(Recorder().Of(Kind::Resume).size(), 1u);
    EXPECT_TRUE(Music(audio).IsPlaying());

    // The click made with sound off is lost, not kept for later: after the flag returns there is
    // one ClickButton record, not two.
    DataHander::audioStatus = false;
    audio.PlayAudioClickButton();
    DataHander::audioStatus = true;
    audio.PlayAudioClickButton();
    EXPECT_EQ(Records(Kind::OneShot, "Effects"), std::vector<std::string>{"ClickButton"});
    EXPECT_FLOAT_EQ(Recorder().Of(Kind::OneShot).back().volume, 0.8f) << "the entry's volume";
}

TEST_F(AudioManagerTest, EveryOperationPlaysItsOwnClip) {
    // The clip name serves twice: as the name expected in the record and, behind the prefix
    // "audio", as the key of the table entry. The music flag picks the expected kind and source.
    struct Op {
        void (AudioManager::*play)();
        const char* clip;
        bool music;
    };
    // Clip names are written out because they do not always follow from the method:
    // PlayAudioPlayerIce plays PlayerDieIce.
    const std::vector<Op> ops = {
        {&AudioManager::PlayAudioLoadingBG, "BgLoading", true},
        {&AudioManager::PlayAudioGameMenuBG, "BgGamemenu", true},
        {&AudioManager::PlayAudioGamePlayBG, "BgGameplay", true},
        {&AudioManager::PlayAudioGamePlayBGFightBoss, "BgGameplayFightBoss", true},
        {&AudioManager::PlayAudioKingBG, "KingDom", true},
        {&AudioManager::PlayAudioClickButton, "ClickButton", false},
        {&AudioManager::PlayAudioClickButtonFightBoss, "ClickButtonFightBoss", false},
        {&AudioManager::PlayAudioStartGame, "StartGame", false},
        {&AudioManager::PlayAudioWinGame, "WinGame", false},
        {&AudioManager::PlayAudioLoseGame, "LoseGame", false},
        {&AudioManager::PlayAudioWaterFlow, "WaterFlow", false},
        {&AudioManager::PlayAudioWaterLava, "WaterLava", false},
        {&AudioManager::PlayAudioCoinMove, "CoinMove", false},
        {&AudioManager::PlayAudioProcess, "Process", false},
        {&AudioManager::PlayAudioPullPin, "PullPin", false},
        {&AudioManager::PlayAudioLavaCollision, "LavaCollision", false},
        {&AudioManager::PlayAudioCutRope, "CutRope", false},
        {&AudioManager::PlayAudioBomb, "Bomb", false},
        {&AudioManager::PlayAudioRock, "Rock", false},
        {&AudioManager::PlayAudioIceBreak, "IceBreak", false},
        {&AudioManager::PlayAudioIceMelt, "IceMelt", false},
        {&AudioManager::PlayAudioTeleport, "Teleport", false},
        {&AudioManager::PlayAudioGift, "Gift", false},
        {&AudioManager::PlayAudioPlayerDie, "PlayerDie", false},
        {&AudioManager::PlayAudioPlayerIce, "PlayerDieIce", false},
        {&AudioManager::PlayAudioPlayerWin, "PlayerWin", false},
        {&AudioManager::PlayAudioPlayerYahoo, "PlayerYahoo", false},
        {&AudioManager::PlayAudioEnemyDie, "EnemyDie", false},
        {&AudioManager::PlayAudioEnemyDieIce, "EnemyDieIce", false},
        {&AudioManager::PlayAudioEnemyAttack, "EnemyAttack", false},
        {&AudioManager::PlayAudioBuild, "Build", false},
        {&AudioManager::PlayAudioBuilded, "Builded", false},
        {&AudioManager::PlayAudioHasCoin, "HasCoin", false},
        {&AudioManager::PlayAudioCreateCoin, "CreateCoin", false},
        {&AudioManager::PlayAudioTouchedUp, "TouchedUp", false},
        {&AudioManager::PlayAudioUnLockWorld, "UnlockWorld", false},
        {&AudioManager::PlayAudioFishCreateCoin, "FishCreateCoin", false},
        {&AudioManager::PlayAudioBankUpdate, "BankUpdate", false},
        {&AudioManager::PlayAudioTapFish, "TapFish", false},
        {&AudioManager::PlayAudioOpenChest, "OpenChest", false},
        {&AudioManager::PlayAudioShowChestRoom, "ShowChestRoom", false},
        {&AudioManager::PlayAudioCreateKey, "CreateKey", false},
        {&AudioManager::PlayAudioKeyMove, "KeyMove", false},
    };
    // Both counts are pinned, so an entry added to the sound table without a row here fails before
    // anything is played.
    ASSERT_EQ(ops.size(), 43u);
    ASSERT_EQ(AudioResoures::EntryNames().size(), 43u);
    Start();
    AudioManager& audio = Managers();
    for (const Op& op : ops) {
        SCOPED_TRACE(op.clip);
        Recorder().Clear();
        (audio.*op.play)();
        const auto& records = Recorder().Records();
        ASSERT_FALSE(records.empty());
        // An operation may leave other records besides its play, so the plays are counted on their
        // own and the last record is the one examined.
        EXPECT_EQ(Recorder().Played().size(), 1u);
        // The first row asks for BgLoading while it is already playing and still expects a Play,
        // so asking for the current track restarts it.
        EXPECT_EQ(records.back().kind, op.music ? Kind::Play : Kind::OneShot);
        EXPECT_EQ(records.back().source, op.music ? "Music" : "Effects");
        EXPECT_EQ(records.back().clip, op.clip);
        // For Bomb this looks up audioBomb. The length check makes sure the entry holds real
        // sound, which the name alone would not show.
        EXPECT_GT(audio.audioResoures->Entry(std::string("audio") + op.clip)->audioClip->Length(),
                  0.04);
    }
}

TEST(AudioResouresTable, AMissingOrUnknownEntryFailsAtLoadAndAnUnreadableClipPlaysNothing) {
    AssetsRoot root;
    // The file exists but cannot be decoded, which is a different failure from a missing entry.
    root.Write("resources/Sounds/Bad.wav", "not a sound at all");
    // Builds a table with every known entry except skip. The extra text goes in raw after the last
    // field, so it must bring its own leading comma.
    auto table = [](const std::string& skip, const std::string& extra) {
        std::string fields;
        for (const std::string& name : AudioResoures::EntryNames()) {
            if (name == skip) continue;
            if (!fields.empty()) fields += ", ";
            fields += "\"" + name + "\": {\"audioClip\": \"Sounds/Bad\"}";
        }
        return R"({"type": "AudioResoures", "fields": {)" + fields + extra + "}}";
    };
    Platform::EngineOptions options;
    options.assetsRoot = root.Path();
    auto engine = std::make_unique<Platform::Engine>(options);
    engine->AddModule<Platform::AudioModule>();
    Platform::LogRecorder log;

    root.Resource("Missing", table("audioBomb", ""));
    root.Resource("Unknown", table("", R"(, "audioFoo": {"audioClip": "Sounds/Bad"})"));
    // Leaves audioRock out and adds it again with a volume of 2, so the table is complete and the
    // volume is its one fault.
    root.Resource("Loud", table("audioRock", R"(, "audioRock": {"audioClip": "Sounds/Bad", "volume": 2})"));
    // Turns the load into text: the exception's message, or "(loaded)" if nothing was thrown, so a
    // table accepted by mistake fails the searches below with a readable value.
    auto error = [](const char* path) -> std::string {
        try {
            Platform::Resources::Load<AudioResoures>(path);
        } catch (const Platform::AssetError& e) {
            return e.what();
        }
        return "(loaded)";
    };
    {
        const std::string missing = error("Missing"), unknown = error("Unknown"), loud = error("Loud");
        EXPECT_NE(missing.find("Missing"), std::string::npos) << missing;
        EXPECT_NE(missing.find("audioBomb"), std::string::npos) << missing;
        EXPECT_NE(unknown.find("Unknown"), std::string::npos) << unknown;
        EXPECT_NE(unknown.find("audioFoo"), std::string::npos) << unknown;
        EXPECT_NE(loud.find("audioRock.volume"), std::string::npos) << loud;
    }

    root.Resource("Good", table("", ""));
    AudioResoures* good = Platform::Resources::Load<AudioResoures>("Good");
    ASSERT_NE(good, nullptr);
    // Every entry names the same bad file, and so do the three rejected tables, yet it is reported
    // once. The rejected tables throw and add no error to the log.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1u) << "one error for the one unreadable file, however often it is named";
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Bad"));

    // This test has no fixture to set the flag. With sound off, the silence checked below would
    // prove nothing about the clip.
    DataHander::audioStatus = true;
    Platform::FixedStepDriver driver(*engine);
    auto* o = Platform::SceneObject::Create("Managers");
    auto* effects = o->AddComponent<Platform::AudioSource>();
    auto* audio = o->AddComponent<AudioManager>();
    // The fields are filled before the first step, so the player finds them when it starts. One
    // source can take both roles because the checks below look only at the kind of record.
    audio->audioResoures = good;
    audio->audioSoure = effects;
    audio->audioSoureMusice = effects;
    driver.Step();
    Platform::AudioModule::Require().Recorder().Clear();
    audio->PlayAudioBomb();
    EXPECT_TRUE(Platform::AudioModule::Require().Recorder().Of(Kind::OneShot).empty());
    // The request leaves one Silent record, so an unreadable clip can be told apart from a call
    // that sound settings dropped.
    EXPECT_EQ(Platform::AudioModule::Require().Recorder().Of(Kind::Silent).size(), 1u);
}
