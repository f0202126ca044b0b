/*
 * Plays clips through SDL_mixer, one mixer channel per voice. `Open` must succeed first; until
 * then `Start` returns an empty handle and the other playback calls do nothing. A handle pairs a
 * channel with the generation read when its sound started. The mixer's callback raises that
 * generation when the sound ends, so `Current` can tell a live handle from a stale one before a
 * call touches the channel. Decoded clips stay cached until the destructor.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace Platform {

namespace {
constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 64;

// Bumped by the mixer's thread when a channel ends, so a handle to an ended sound never
// reaches the next sound on its channel.
std::atomic<std::uint64_t> generations[kMaxChannels];

void ChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) generations[channel].fetch_add(1, std::memory_order_acq_rel);
}

// Maps 0..1 onto the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 gives 64. The negated
// test also sends NaN to 0, since every comparison with NaN is false.
int MixVolume(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return MIX_MAX_VOLUME;
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
}  // namespace

struct SdlMixerBackend::Impl {
    bool open = false;
    bool sdlInit = false;
    int channels = 0;
    bool warnedFull = false;
    // Decoded clips, by the clip's instance id; a clip that fails to decode maps to null.
    std::unordered_map<std::uint64_t, Mix_Chunk*> chunks;

    // Decodes a clip on its first use and returns the cached result afterwards. Failures are
    // cached as null too, so a broken clip is decoded and logged once, not at every play. The
    // device must be open, because the mixer converts samples to the device's format while
    // loading.
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        auto it = chunks.find(clip.InstanceId());
        if (it != chunks.end()) return it->second;
        Mix_Chunk* chunk = nullptr;
        if (!clip.Bytes().empty()) {
            SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes().data(), static_cast<int>(clip.Bytes().size()));
            // The 1 makes the mixer close `rw` itself, on failure as well.
            if (rw) chunk = Mix_LoadWAV_RW(rw, 1);
        }
        if (chunk == nullptr) Log::Error("Sound " + clip.Origin() + " cannot be decoded (" + Mix_GetError() + "); it plays nothing");
        chunks[clip.InstanceId()] = chunk;
        return chunk;
    }
    bool Current(VoiceHandle v) const {
        return open && v.channel >= 0 && v.channel < channels &&
               generations[v.channel].load(std::memory_order_acquire) == v.generation;
    }
};

SdlMixerBackend::SdlMixerBackend() : impl_(std::make_unique<Impl>()) {}

SdlMixerBackend::~SdlMixerBackend() {
    if (impl_->open) {
        // Channels are halted before their chunks are freed, because a playing channel reads its
        // chunk's samples; the chunks in turn go before the device closes.
        Mix_HaltChannel(-1);
        Mix_ChannelFinished(nullptr);
        for (auto& [id, chunk] : impl_->chunks)
            if (chunk) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
    }
    if (impl_->sdlInit) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixerBackend::Open(std::string& error) {
    if (impl_->open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    impl_->sdlInit = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // Undoing the subsystem start leaves the object as it was before the call, so `Open` can
        // be tried again and the destructor does not quit it twice.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        impl_->sdlInit = false;
        return false;
    }
    impl_->channels = Mix_AllocateChannels(kFirstChannels);
    Mix_ChannelFinished(ChannelFinished);
    impl_->open = true;
    return true;
}

VoiceHandle SdlMixerBackend::Start(const AudioClip& clip, bool loop, float volume, double) {
    if (!impl_->open || !clip.IsValid()) return {};
    Mix_Chunk* chunk = impl_->ChunkFor(clip);
    if (chunk == nullptr) return {};
    // The channel is chosen here so its generation is read before the sound can end.
    auto freeChannel = [&] {
        for (int c = 0; c < impl_->channels; ++c)
            if (Mix_Playing(c) == 0) return c;
        return -1;
    };
    int channel = freeChannel();
    if (channel < 0 && impl_->channels < kMaxChannels) {
        // The pool doubles only when every channel is busy: 16, 32, then 64, where it stops.
        impl_->channels = Mix_AllocateChannels(std::min(kMaxChannels, impl_->channels * 2));
        channel = freeChannel();
    }
    if (channel < 0) {
        if (!impl_->warnedFull) {
            impl_->warnedFull = true;
            Log::Warning("Too many sounds at once; the newest are left out");
        }
        return {};
    }
    std::uint64_t generation = generations[channel].load(std::memory_order_acquire);
    // Set before playback starts, so the first samples do not come out at the volume the channel's
    // previous sound left behind.
    Mix_Volume(channel, MixVolume(volume));
    // The mixer's count is of extra repeats: -1 loops without end, 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return {};
    return {channel, generation};
}

void SdlMixerBackend::Stop(VoiceHandle v) {
    // Halting also runs ChannelFinished, which raises the generation, so the handle is stale from
    // here on and a second `Stop` does nothing.
    if (impl_->Current(v)) Mix_HaltChannel(v.channel);
}

void SdlMixerBackend::Pause(VoiceHandle v, double) {
    if (impl_->Current(v)) Mix_Pause(v.channel);
}

void SdlMixerBackend::Resume(VoiceHandle v, double) {
    if (impl_->Current(v)) Mix_Resume(v.channel);
}

void SdlMixerBackend::SetVolume(VoiceHandle v, float volume) {
    if (impl_->Current(v)) Mix_Volume(v.channel, MixVolume(volume));
}

// Mix_Playing stays nonzero for a paused channel, so a paused voice counts as playing.
bool SdlMixerBackend::IsPlaying(VoiceHandle v, double) const { return impl_->Current(v) && Mix_Playing(v.channel) != 0; }

bool SdlMixerBackend::IsPaused(VoiceHandle v) const { return impl_->Current(v) && Mix_Paused(v.channel) != 0; }

void SdlMixerBackend::StopAll() {
    if (impl_->open) Mix_HaltChannel(-1);
}

}  // namespace Platform
