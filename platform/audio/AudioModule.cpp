/*
 * Picks the backend sounds go to and registers the loaders that turn WAV and OGG files into clips.
 * Callers reach the module through Current, which may return null, or Require, which adds one with
 * default options when missing.
 */
#include "platform/audio/AudioModule.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace Platform {

AudioModule::AudioModule(AudioOptions options) {
    if (options.device) {
        auto sdl = std::make_unique<SdlMixerBackend>();
        std::string error;
        if (sdl->Open(error)) {
            backend_ = std::move(sdl);
            audible_ = true;
        } else {
            Log::Warning("No audio device (" + error + "); the game plays silently");
        }
    }
    // Covers both no device requested and a failed open, so backend_ is set whenever construction
    // finishes and Backend() can dereference it.
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    if (Engine* e = Engine::Current()) {
        auto loader = [](const std::filesystem::path& file) -> std::shared_ptr<Object> { return AudioClip::FromFile(file); };
        e->GetAssets().RegisterLoader(".wav", loader);
        e->GetAssets().RegisterLoader(".ogg", loader);
    }
}

AudioModule::~AudioModule() {
    if (backend_) backend_->StopAll();
}

AudioModule* AudioModule::Current() {
    Engine* e = Engine::Current();
    return e ? e->FindModule<AudioModule>() : nullptr;
}

AudioModule& AudioModule::Require() { return Engine::Require().GetOrAddModule<AudioModule>(); }

double AudioModule::Now() const {
    Engine* e = Engine::Current();
    return e ? e->UnscaledElapsed() : 0.0;
}

void AudioModule::SetMasterVolume(float volume) {
    masterVolume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    // The master volume is folded into each voice's own level, so voices already playing change
    // only when their source sends the level again.
    if (Engine* e = Engine::Current())
        for (AudioSource* s : e->FindObjectsOfType<AudioSource>(true)) s->RefreshVolume();
}

}  // namespace Platform
