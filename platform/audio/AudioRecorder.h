#pragma once
// What the audio did, for tests and headless runs: every start, one-shot, pause, resume,
// stop and volume change of every source, stamped with the frame and the scaled time.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Platform {

struct AudioRecord {
    enum class Kind { Play, OneShot, Pause, Resume, Stop, Volume, Silent };
    Kind kind = Kind::Play;
    std::string source;  // the source's scene object
    std::string clip;    // the clip's name; empty when the source has none
    float volume = 1.0f;
    bool loop = false;
    double time = 0.0;
    std::uint64_t frame = 0;
};

class AudioRecorder {
public:
    static constexpr std::size_t kCapacity = 4096;
    void Add(AudioRecord record);
    const std::deque<AudioRecord>& Records() const { return records_; }
    std::vector<AudioRecord> Of(AudioRecord::Kind kind) const;
    // The clips started (Play and OneShot), in order.
    std::vector<std::string> Played() const;
    void Clear() { records_.clear(); }

private:
    std::deque<AudioRecord> records_;
};

}  // namespace Platform
