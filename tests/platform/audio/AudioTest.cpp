/*
 * Checks the audio module from the reading of clips up to a real output device. Sound files are
 * built in memory, written to a temporary assets folder and loaded through the engine by a path
 * without extension. The fixture's tests run on the null backend, where a driver moves time on by
 * 0.25 s a step, and they read the outcome from the backend's voice count and the module's
 * recorder. The two device tests build their own engine, because SDL takes its driver from
 * environment variables that must be set before the module is added.
 */
#include "platform/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioModule.h"
#include "platform/core/Assets.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;
using Kind = AudioRecord::Kind;

namespace {

// Low byte first, as RIFF stores its numbers. Shifting instead of copying memory keeps the bytes
// the same on a host of either byte order.
void Put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
}

// A mono 16-bit 8 kHz WAV of `seconds` of a 440 Hz tone.
std::string Wav(double seconds) {
    const std::uint32_t rate = 8000;
    // The fraction of a frame is cut off. 0.5 s gives 4000 frames, which at two bytes each make
    // 8000 bytes of sample data.
    const auto frames = static_cast<std::uint32_t>(seconds * rate);
    std::string s = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes of "WAVE", 24 of format chunk and 8
    // of data header make the 36, and the samples come on top. For 0.5 s that is 8036.
    Put32(s, 36 + frames * 2);
    s += "WAVEfmt ";
    // A 16-byte format chunk follows: PCM, one channel, the rate, bytes per second, bytes per
    // frame, bits per sample. With one 16-bit channel a frame is 2 bytes, hence rate * 2.
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, 1);
    Put32(s, rate);
    Put32(s, rate * 2);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, frames * 2);
    // The sample goes through int16_t first because converting a negative double straight to an
    // unsigned type is undefined; the second cast then keeps its two's complement bits.
    for (std::uint32_t i = 0; i < frames; ++i)
        Put16(s, static_cast<std::uint16_t>(static_cast<std::int16_t>(12000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
    return s;
}

// The two pages of an Ogg Vorbis stream that tell its format and its length.
std::string OggHeaders(std::uint32_t rate, std::uint64_t samples) {
    auto page = [](std::uint64_t granule, const std::string& packet) {
        std::string p = "OggS";
        // Appended as single characters, since a literal of zero bytes would be taken as an empty
        // C string and add nothing.
        p += '\0';
        p += '\0';
        // The granule position, low byte first. On the last page of a Vorbis stream it is the
        // total of samples per channel, which is what gives the length.
        for (int i = 0; i < 8; ++i) p += static_cast<char>((granule >> (8 * i)) & 0xff);
        p += std::string(12, '\0');  // serial, sequence, checksum
        p += static_cast<char>(1);
        // One segment carries the whole packet, so the packet must stay under 255 bytes; in Ogg a
        // segment size of 255 means that the packet goes on.
        p += static_cast<char>(packet.size());
        return p + packet;
    };
    std::string id = "\x01vorbis";
    Put32(id, 0);
    id += static_cast<char>(2);
    Put32(id, rate);
    id += std::string(13, '\0');
    // The second packet is only filler, for the page matters through its granule. With 44100 * 3
    // samples at 44100 Hz the length comes to 3 s.
    return page(0, id) + page(samples, std::string(10, '\0'));
}

// Gives each test a fresh engine with two sources, one used for a long-running clip and one for
// one-shots. The raw pointers are borrowed and must not be used once the engine is gone.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "resources/Sounds");
        WriteFile(dir_ / "resources/Sounds/Click.wav", Wav(0.5));
        WriteFile(dir_ / "resources/Sounds/Theme.wav", Wav(2.0));
        WriteFile(dir_ / "resources/Sounds/Loop.ogg", OggHeaders(44100, 44100 * 3));
        WriteFile(dir_ / "resources/Sounds/Broken.wav", "RIFF....WAVEjunk");
        // The files are written before this point, so the engine starts on a complete assets
        // folder.
        engine_ = std::make_unique<Engine>(EngineOptions{.assetsRoot = dir_.Path()});
        audio_ = &engine_->AddModule<AudioModule>();
        driver_ = std::make_unique<FixedStepDriver>(*engine_, 0.25);
        music_ = SceneObject::Create("Music")->AddComponent<AudioSource>();
        effects_ = SceneObject::Create("Effects")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        // The driver was built on a reference to the engine, so it goes first.
        driver_.reset();
        engine_.reset();
    }
    AudioClip* Clip(const char* path) { return engine_->GetAssets().Load<AudioClip>(path); }
    // The cast to a reference throws std::bad_cast if the module runs on another backend, so a
    // wrong setup fails the test instead of giving a null pointer.
    NullAudioBackend& Null() { return dynamic_cast<NullAudioBackend&>(audio_->Backend()); }

    TempFolder dir_;
    std::unique_ptr<Engine> engine_;
    AudioModule* audio_ = nullptr;
    std::unique_ptr<FixedStepDriver> driver_;
    AudioSource* music_ = nullptr;
    AudioSource* effects_ = nullptr;
};

}  // namespace

TEST_F(AudioTest, ClipsAreReadFromWavAndOggAndABrokenOnePlaysNothing) {
    EXPECT_DOUBLE_EQ(Clip("Sounds/Click")->Length(), 0.5);
    EXPECT_EQ(Clip("Sounds/Click")->Frequency(), 8000);
    EXPECT_DOUBLE_EQ(Clip("Sounds/Loop")->Length(), 3.0);
    EXPECT_EQ(Clip("Sounds/Loop")->Channels(), 2);
    // Starts recording only now, so that the count below covers the broken file and not the loads
    // before it.
    LogRecorder log;
    AudioClip* broken = Clip("Sounds/Broken");
    EXPECT_FALSE(broken->IsValid());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken.wav"));
    // An invalid clip is still a usable object. Playing it starts no voice and is recorded as
    // Silent, which Played() leaves out.
    effects_->PlayOneShot(broken);
    EXPECT_EQ(Null().VoiceCount(), 0u);
    EXPECT_EQ(audio_->Recorder().Of(Kind::Silent).size(), 1u);
    EXPECT_TRUE(audio_->Recorder().Played().empty());
}

TEST_F(AudioTest, TheMusicSourceLoopsPausesAndResumesInRealTime) {
    music_->SetClip(Clip("Sounds/Click"));
    music_->SetLoop(true);
    music_->Play();
    engine_->SetTimeScale(0.0f);  // a paused game still hears its music
    // Four steps are 1 s, twice the length of the 0.5 s click, so the source can still be playing
    // only because it loops and because the time scale of 0 does not hold it.
    driver_->Step(4);
    EXPECT_TRUE(music_->IsPlaying());
    music_->Pause();
    EXPECT_FALSE(music_->IsPlaying());
    EXPECT_TRUE(music_->IsPaused());
    music_->UnPause();
    EXPECT_TRUE(music_->IsPlaying());

    // A new track replaces the old one; set while muted by the game, it waits for Play().
    music_->SetClip(Clip("Sounds/Theme"));
    EXPECT_FALSE(music_->IsPlaying());
    music_->Play();
    music_->SetVolume(0.5f);
    EXPECT_EQ(Null().VoiceCount(), 1u);

    // Each string is the number of the record's Kind followed by the clip, so reordering that enum
    // changes the expected texts. SetClip and SetLoop leave no record, and the change to Theme
    // adds none for the end of Click.
    std::vector<std::string> kinds;
    for (const auto& r : audio_->Recorder().Records()) kinds.push_back(std::to_string(static_cast<int>(r.kind)) + r.clip);
    EXPECT_EQ(kinds, (std::vector<std::string>{"0Click", "2Click", "3Click", "0Theme", "5Theme"}));
    EXPECT_EQ(audio_->Recorder().Records().front().frame, 0u);
    // The pause came after Step(4), while Play was called before the first step and so carries
    // frame 0.
    EXPECT_EQ(audio_->Recorder().Records()[1].frame, 4u);
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
    AudioClip* click = Clip("Sounds/Click");
    effects_->SetVolume(0.8f);
    effects_->PlayOneShot(click, 0.5f);
    driver_->Step(1);
    effects_->PlayOneShot(click);
    effects_->PlayOneShot(Clip("Sounds/Theme"));
    // At 0.25 s the first click is halfway through, and the two new shots play beside it instead
    // of replacing it.
    EXPECT_EQ(Null().VoiceCount(), 3u);
    auto shots = audio_->Recorder().Of(Kind::OneShot);
    ASSERT_EQ(shots.size(), 3u);
    // The source's volume times the scale of the shot: 0.8 * 0.5 = 0.4. Without a scale the shot
    // keeps the full 0.8.
    EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(shots[1].volume, 0.8f);
    EXPECT_EQ(shots[1].frame, 1u);
    EXPECT_FALSE(effects_->IsPlaying());  // one-shots are not the source's clip
    driver_->Step(2);  // at 0.75 s both clicks have ended, the theme plays on
    effects_->PlayOneShot(click);
    // The theme, which runs until 2.25 s, and the click just started.
    EXPECT_EQ(Null().VoiceCount(), 2u);
    {
        LogRecorder log;
        effects_->PlayOneShot(nullptr);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    }
    // Turning the source's object off silences it.
    effects_->GetSceneObject().SetActive(false);
    EXPECT_EQ(audio_->Recorder().Records().back().kind, Kind::Stop);
}

TEST(AudioDevice, WithoutADeviceTheGamePlaysSilentlyAfterOneWarning) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "resources");
    WriteFile(dir / "resources/Click.wav", Wav(0.25));
    // Must be set before the module is added, as that is when the device is opened.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Outlives the engine block, so that the count after it takes in warnings from setup, from
    // both shots and from shutdown.
    LogRecorder log;
    {
        Engine engine({.assetsRoot = dir.Path()});
        auto& audio = engine.AddModule<AudioModule>(AudioOptions{.device = true});
        EXPECT_FALSE(audio.IsAudible());
        auto* source = SceneObject::Create("Effects")->AddComponent<AudioSource>();
        source->PlayOneShot(engine.GetAssets().Load<AudioClip>("Click"));
        source->PlayOneShot(engine.GetAssets().Load<AudioClip>("Click"));
        // The shots count as played even with no device, so game code and records behave the same
        // as with sound.
        EXPECT_EQ(audio.Recorder().Played().size(), 2u);
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "plays silently"));
}

TEST(AudioDevice, ADeviceHearsTheSound) {
    // SDL's disk driver stands in for a sound card: it writes what it would play to a file.
    TempFolder dir;
    std::filesystem::create_directories(dir / "resources");
    WriteFile(dir / "resources/Tone.wav", Wav(0.5));
    // Stored under another name because clips are loaded without their extension: a Tone.ogg
    // beside Tone.wav would make "Tone" ambiguous.
    std::filesystem::copy_file(std::filesystem::path(QUELLBROOK_AUDIO_TEST_DATA) / "Tone.ogg", dir / "resources/Song.ogg");
    std::string out = (dir / "device.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    // Cuts the disk driver's wait between buffers to 1 ms, so the tone reaches the file sooner
    // than in real time.
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    bool heard = false;
    {
        Engine engine({.assetsRoot = dir.Path()});
        auto& audio = engine.AddModule<AudioModule>(AudioOptions{.device = true});
        if (!audio.IsAudible()) GTEST_SKIP() << "SDL has no disk audio driver here";
        auto* source = SceneObject::Create("Music")->AddComponent<AudioSource>();
        source->SetClip(engine.GetAssets().Load<AudioClip>("Tone"));
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        // The device runs on its own thread; read its output until the tone shows (bounded).
        for (int i = 0; i < 300 && !heard; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::string bytes = ReadFile(out);
            for (char c : bytes)
                if (c != 0) {
                    heard = true;
                    break;
                }
        }
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());

        // A real Vorbis file decodes and plays.
        LogRecorder log;
        AudioClip* song = engine.GetAssets().Load<AudioClip>("Song");
        EXPECT_DOUBLE_EQ(song->Length(), 0.5);
        source->SetClip(song);
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    EXPECT_TRUE(heard);
}
