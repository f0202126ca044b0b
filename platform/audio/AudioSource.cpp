/*
 * Plays a source's clip on one main voice and one-shots on extra voices that may overlap, and logs
 * these actions to the audio module's recorder. Play and PlayOneShot install a module when none
 * exists; the other methods cope without one. Pausing, resuming and stopping act on the main voice
 * and the one-shots together.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioModule.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace Platform {

PLATFORM_REGISTER_TYPE(AudioSource, "Platform.AudioSource")

namespace {
// std::clamp would let NaN through, since comparisons with it are false; here it becomes silence.
float Clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// The factors multiply: volume 0.5, scale 0.5 and master volume 0.8 give 0.2. Mute wins over all
// of them.
float AudioSource::Effective(float scale) const {
    if (mute) return 0.0f;
    AudioModule* m = AudioModule::Current();
    return Clamp01(volume) * Clamp01(scale) * (m ? m->MasterVolume() : 1.0f);
}

// `kind` must hold an AudioRecord::Kind value, as it is cast back unchecked. The volume the
// callers pass leaves out mute and master volume.
void AudioSource::Record(int kind, const AudioClip* c, float vol, bool looping) const {
    AudioModule* m = AudioModule::Current();
    if (m == nullptr) return;
    AudioRecord r;
    r.kind = static_cast<AudioRecord::Kind>(kind);
    r.source = Owner() ? Owner()->Name() : Name();
    r.clip = c ? c->Name() : std::string();
    r.volume = vol;
    r.loop = looping;
    m->Recorder().Add(std::move(r));
}

// Runs before each new one-shot, so voices that have ended stay listed until then or until Stop.
void AudioSource::PruneShots() {
    AudioModule* m = AudioModule::Current();
    if (m == nullptr) {
        shots_.clear();
        return;
    }
    double now = m->Now();
    std::erase_if(shots_, [&](const Shot& s) { return !m->Backend().IsPlaying(s.voice, now); });
}

// Setting the same clip again returns early and leaves playback undisturbed. A different clip
// stops the main voice but not the one-shots, and does not start by itself.
void AudioSource::SetClip(AudioClip* value) {
    if (value == clip.Get()) return;
    AudioModule* m = AudioModule::Current();
    if (m && main_) m->Backend().Stop(main_);
    main_ = {};
    paused_ = false;
    clip = value;
}

void AudioSource::SetVolume(float value) {
    volume = Clamp01(value);
    RefreshVolume();
    Record(static_cast<int>(AudioRecord::Kind::Volume), clip.Get(), volume, loop);
}

void AudioSource::SetMute(bool value) {
    mute = value;
    RefreshVolume();
}

void AudioSource::RefreshVolume() {
    AudioModule* m = AudioModule::Current();
    if (m == nullptr) return;
    if (main_) m->Backend().SetVolume(main_, Effective(1.0f));
    // Each shot keeps its own scale, so a new source or master volume preserves its level relative
    // to the others.
    for (const Shot& s : shots_) m->Backend().SetVolume(s.voice, Effective(s.scale));
}

// Restarts the main voice from the beginning and leaves one-shots alone. A missing clip is
// recorded as Silent even on a disabled source, because that check comes first.
void AudioSource::Play() {
    AudioClip* c = clip.Get();
    if (c == nullptr) {
        Record(static_cast<int>(AudioRecord::Kind::Silent), nullptr, volume, loop);
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source ('" + (Owner() ? Owner()->Name() : Name()) + "')");
        return;
    }
    AudioModule& m = AudioModule::Require();
    if (main_) m.Backend().Stop(main_);
    paused_ = false;
    main_ = m.Backend().Start(*c, loop, Effective(1.0f), m.Now());
    // An undecodable clip is still handed to the backend, but recorded as Silent so that Played()
    // does not list it.
    Record(static_cast<int>(c->IsValid() ? AudioRecord::Kind::Play : AudioRecord::Kind::Silent), c, volume, loop);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (oneShot == nullptr) {
        Log::Warning("'" + (Owner() ? Owner()->Name() : Name()) + "' was asked to play a one-shot without a clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source ('" + (Owner() ? Owner()->Name() : Name()) + "')");
        return;
    }
    AudioModule& m = AudioModule::Require();
    PruneShots();
    VoiceHandle v = m.Backend().Start(*oneShot, false, Effective(volumeScale), m.Now());
    // An empty handle means no voice started, so there is nothing to track. The scale is stored
    // unclamped, as Effective clamps it on each use.
    if (v) shots_.push_back({v, volumeScale});
    Record(static_cast<int>(oneShot->IsValid() ? AudioRecord::Kind::OneShot : AudioRecord::Kind::Silent), oneShot,
           volume * Clamp01(volumeScale), false);
}

void AudioSource::Stop() {
    AudioModule* m = AudioModule::Current();
    // Read before the handles are cleared. A source that holds no voices records nothing, so
    // disabling and then destroying it does not log a second Stop.
    bool any = main_ || !shots_.empty();
    if (m) {
        if (main_) m->Backend().Stop(main_);
        for (const Shot& s : shots_) m->Backend().Stop(s.voice);
    }
    main_ = {};
    shots_.clear();
    paused_ = false;
    if (any) Record(static_cast<int>(AudioRecord::Kind::Stop), clip.Get(), volume, loop);
}

void AudioSource::Pause() {
    AudioModule* m = AudioModule::Current();
    // IsPlaying looks at the main voice only, so a source with just one-shots running is not
    // paused.
    if (m == nullptr || paused_ || !IsPlaying()) return;
    double now = m->Now();
    m->Backend().Pause(main_, now);
    for (const Shot& s : shots_) m->Backend().Pause(s.voice, now);
    paused_ = true;
    Record(static_cast<int>(AudioRecord::Kind::Pause), clip.Get(), volume, loop);
}

void AudioSource::UnPause() {
    AudioModule* m = AudioModule::Current();
    if (m == nullptr || !paused_) return;
    double now = m->Now();
    m->Backend().Resume(main_, now);
    for (const Shot& s : shots_) m->Backend().Resume(s.voice, now);
    paused_ = false;
    Record(static_cast<int>(AudioRecord::Kind::Resume), clip.Get(), volume, loop);
}

bool AudioSource::IsPlaying() const {
    AudioModule* m = AudioModule::Current();
    // The backend counts a paused voice as playing, so paused_ has to be tested here.
    if (m == nullptr || !main_ || paused_) return false;
    return m->Backend().IsPlaying(main_, m->Now());
}

bool AudioSource::IsPaused() const {
    AudioModule* m = AudioModule::Current();
    return m && main_ && paused_ && m->Backend().IsPlaying(main_, m->Now());
}

// The flag is set once and not cleared here, so enabling the source again does not replay the
// clip.
void AudioSource::OnEnable() {
    if (playOnAwake && !awoken_) {
        awoken_ = true;
        Play();
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake);
}

}  // namespace Platform
