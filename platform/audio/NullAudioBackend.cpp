/*
 * Keeps sounds as table entries and produces no audio: each voice has a start time, a length, a
 * volume and its paused time. Whether one has ended is worked out from the caller's `now` on each
 * query, so nothing runs in the background. `Start` issues the id by which the other calls find
 * the voice.
 */
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace Platform {

VoiceHandle NullAudioBackend::Start(const AudioClip& clip, bool loop, float volume, double now) {
    if (!clip.IsValid()) return {};
    // Ended voices are dropped as new ones start, so the table stays small.
    std::erase_if(voices_, [&](const auto& kv) {
        const Voice& v = kv.second;
        return !v.loop && !v.paused && now - v.startedAt - v.pausedFor >= v.length;
    });
    Voice v;
    v.length = clip.Length();
    v.startedAt = now;
    v.volume = volume;
    v.loop = loop;
    std::uint64_t id = next_++;
    voices_[id] = v;
    // Ids only count up, so a handle to a dropped voice finds nothing instead of a later sound.
    // The channel is a constant 0; the generation alone names the voice.
    return {0, id};
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceHandle v) const {
    auto it = voices_.find(v.generation);
    return it == voices_.end() ? nullptr : &it->second;
}

void NullAudioBackend::Stop(VoiceHandle voice) { voices_.erase(voice.generation); }

void NullAudioBackend::Pause(VoiceHandle voice, double now) {
    auto it = voices_.find(voice.generation);
    // A repeated pause must not move pausedAt, or time already spent paused would count as played.
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    it->second.pausedAt = now;
}

void NullAudioBackend::Resume(VoiceHandle voice, double now) {
    auto it = voices_.find(voice.generation);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    // A 2 s clip started at 10 and paused from 11 to 14 gets pausedFor 3, so it ends at 15: 15 -
    // 10 - 3 = 2.
    it->second.pausedFor += now - it->second.pausedAt;
}

void NullAudioBackend::SetVolume(VoiceHandle voice, float volume) {
    auto it = voices_.find(voice.generation);
    if (it != voices_.end()) it->second.volume = volume;
}

bool NullAudioBackend::IsPlaying(VoiceHandle voice, double now) const {
    const Voice* v = Find(voice);
    if (v == nullptr) return false;
    // A paused voice still counts as playing; `IsPaused` tells the two apart.
    if (v->loop || v->paused) return true;
    return now - v->startedAt - v->pausedFor < v->length;
}

bool NullAudioBackend::IsPaused(VoiceHandle voice) const {
    const Voice* v = Find(voice);
    return v && v->paused;
}

float NullAudioBackend::VolumeOf(VoiceHandle voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

}  // namespace Platform
