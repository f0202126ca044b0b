#pragma once
// The engine's audio: the backend sounds go to, the recorder, and the loaders of WAV and
// OGG clips. Install it before anything loads a sound:
//   engine.AddModule<AudioModule>(AudioOptions{.device = !headless});
// Without a device (headless, tests) the null backend keeps time and plays nothing; a
// machine whose audio device cannot be opened plays silently too, after one warning.
// AudioModule::Require() installs a silent one when none is.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Engine.h"

namespace Platform {

struct AudioOptions {
    bool device = false;  // open the machine's audio device through SDL2_mixer
};

class AudioModule : public EngineModule {
public:
    ModuleRank Rank() const override { return ModuleRank::Audio; }
    explicit AudioModule(AudioOptions options = {});
    ~AudioModule() override;

    static AudioModule* Current();
    static AudioModule& Require();

    AudioBackend& Backend() { return *backend_; }
    // Whether sounds reach a device.
    bool IsAudible() const { return audible_; }
    AudioRecorder& Recorder() { return recorder_; }
    // Unscaled seconds, the clock of playing sounds.
    double Now() const;

    // Every source's volume is multiplied by this (0..1).
    float MasterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);

private:
    std::unique_ptr<AudioBackend> backend_;
    AudioRecorder recorder_;
    float masterVolume_ = 1.0f;
    bool audible_ = false;
};

}  // namespace Platform
