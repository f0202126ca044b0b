#pragma once
// Where sounds go. A voice is one playing sound; sources start, pause, resume, stop and
// re-level their voices. Handles of voices that ended are simply no longer playing.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Platform {

class AudioClip;

struct VoiceHandle {
    int channel = -1;
    std::uint64_t generation = 0;
    explicit operator bool() const { return channel >= 0; }
    bool operator==(const VoiceHandle&) const = default;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // `now` is the unscaled time in seconds: sound plays in real time, whatever the time scale.
    virtual VoiceHandle Start(const AudioClip& clip, bool loop, float volume, double now) = 0;
    virtual void Stop(VoiceHandle voice) = 0;
    virtual void Pause(VoiceHandle voice, double now) = 0;
    virtual void Resume(VoiceHandle voice, double now) = 0;
    virtual void SetVolume(VoiceHandle voice, float volume) = 0;
    virtual bool IsPlaying(VoiceHandle voice, double now) const = 0;  // started, not ended; paused counts
    virtual bool IsPaused(VoiceHandle voice) const = 0;
    virtual void StopAll() = 0;
};

// Plays nothing but keeps time: a voice lasts its clip's length (for ever when looping),
// with pauses held out.
class NullAudioBackend : public AudioBackend {
public:
    const char* Name() const override { return "null"; }
    VoiceHandle Start(const AudioClip& clip, bool loop, float volume, double now) override;
    void Stop(VoiceHandle voice) override;
    void Pause(VoiceHandle voice, double now) override;
    void Resume(VoiceHandle voice, double now) override;
    void SetVolume(VoiceHandle voice, float volume) override;
    bool IsPlaying(VoiceHandle voice, double now) const override;
    bool IsPaused(VoiceHandle voice) const override;
    void StopAll() override { voices_.clear(); }
    float VolumeOf(VoiceHandle voice) const;
    size_t VoiceCount() const { return voices_.size(); }

private:
    struct Voice {
        double length = 0.0;
        double startedAt = 0.0;
        double pausedAt = 0.0;
        double pausedFor = 0.0;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
    };
    const Voice* Find(VoiceHandle v) const;
    std::unordered_map<std::uint64_t, Voice> voices_;
    std::uint64_t next_ = 1;
};

// SDL2_mixer on the machine's audio device. Open() fails (false) when there is no device.
class SdlMixerBackend : public AudioBackend {
public:
    SdlMixerBackend();
    ~SdlMixerBackend() override;
    bool Open(std::string& error);
    const char* Name() const override { return "SDL_mixer"; }
    VoiceHandle Start(const AudioClip& clip, bool loop, float volume, double now) override;
    void Stop(VoiceHandle voice) override;
    void Pause(VoiceHandle voice, double now) override;
    void Resume(VoiceHandle voice, double now) override;
    void SetVolume(VoiceHandle voice, float volume) override;
    bool IsPlaying(VoiceHandle voice, double now) const override;
    bool IsPaused(VoiceHandle voice) const override;
    void StopAll() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Platform
