#pragma once
// What a skeleton played, for headless runs and tests: starts, named events, completions,
// cleared tracks and skin changes, stamped with the engine's scaled time and frame.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace Platform {

struct PlayRecord {
    enum class Kind { Start, Event, Complete, Clear, Skin };
    Kind kind = Kind::Start;
    int track = 0;
    std::string animation;  // the skin's name for Kind::Skin
    std::string event;      // Kind::Event only
    bool loop = false;
    double time = 0.0;
    std::uint64_t frame = 0;
};

class PlayHistory {
public:
    // Long runs keep only the latest records.
    static constexpr std::size_t kCapacity = 1024;

    void Add(PlayRecord record);
    const std::deque<PlayRecord>& Records() const { return records_; }
    // The records of one kind, in order.
    std::vector<PlayRecord> Of(PlayRecord::Kind kind) const;
    void Clear() { records_.clear(); }

private:
    std::deque<PlayRecord> records_;
};

}  // namespace Platform
