/*
 * Keeps a bounded log of play records, stamped from the running engine and dropping the oldest
 * once full.
 */
#include "platform/animation/PlayHistory.h"

#include "platform/core/Engine.h"

namespace Platform {

void PlayHistory::Add(PlayRecord record) {
    // With no engine running, the record keeps the time and frame it came with.
    if (Engine* e = Engine::Current()) {
        record.time = e->Elapsed();
        record.frame = e->FrameCount();
    }
    if (records_.size() >= kCapacity) records_.pop_front();
    records_.push_back(std::move(record));
}

std::vector<PlayRecord> PlayHistory::Of(PlayRecord::Kind kind) const {
    std::vector<PlayRecord> out;
    for (const auto& r : records_)
        if (r.kind == kind) out.push_back(r);
    return out;
}

}  // namespace Platform
