/*
 * Keeps a bounded log of audio events, which can be filtered by kind.
 */
#include "platform/audio/AudioRecorder.h"

#include "platform/core/Engine.h"

namespace Platform {

void AudioRecorder::Add(AudioRecord record) {
    // Overwrites whatever time and frame the caller set; without an engine they stay as passed.
    if (Engine* e = Engine::Current()) {
        record.time = e->Elapsed();
        record.frame = e->FrameCount();
    }
    // Dropping the oldest record first keeps the log within kCapacity.
    if (records_.size() >= kCapacity) records_.pop_front();
    records_.push_back(std::move(record));
}

std::vector<AudioRecord> AudioRecorder::Of(AudioRecord::Kind kind) const {
    std::vector<AudioRecord> out;
    for (const auto& r : records_)
        if (r.kind == kind) out.push_back(r);
    return out;
}

std::vector<std::string> AudioRecorder::Played() const {
    std::vector<std::string> out;
    for (const auto& r : records_)
        if (r.kind == AudioRecord::Kind::Play || r.kind == AudioRecord::Kind::OneShot) out.push_back(r.clip);
    return out;
}

}  // namespace Platform
