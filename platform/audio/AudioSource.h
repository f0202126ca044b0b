#pragma once
// A sound source on a scene object: one clip it plays (looped or not, at its volume) and any
// number of overlapping one-shots. The game's music source and effects source are two of
// them. Sound plays in real time: the time scale neither slows nor stops it. Disabling the
// source or its object stops what it plays; so does changing its clip.
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Platform {

class AudioSource : public Component {
public:
    // Authored.
    Ref<AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;

    static void Describe(TypeBuilder<AudioSource>& t);

    AudioClip* Clip() const { return clip.Get(); }
    void SetClip(AudioClip* value);
    float Volume() const { return volume; }
    // Clamped to 0..1; applies to what plays now, one-shots included.
    void SetVolume(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    bool Mute() const { return mute; }
    void SetMute(bool value);

    // Plays the clip from its start, replacing what the clip played (not the one-shots).
    // Without a clip it does nothing.
    void Play();
    // Plays `clip` once at volume × volumeScale, overlapping everything else. No clip: a
    // warning, nothing plays.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    // The clip is playing and not paused.
    bool IsPlaying() const;
    bool IsPaused() const;

    void RefreshVolume();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Effective(float scale) const;
    void Record(int kind, const AudioClip* c, float vol, bool looping) const;
    void PruneShots();

    VoiceHandle main_;
    struct Shot {
        VoiceHandle voice;
        float scale = 1.0f;
    };
    std::vector<Shot> shots_;
    bool paused_ = false;
    bool awoken_ = false;
};

}  // namespace Platform
