/*
 * Moves newly added iterators into the stepped list, then steps each one once from a local list,
 * so that a step can add iterators without disturbing the loop.
 */
#include "platform/core/FrameRunner.h"

#include <exception>

#include "platform/core/Log.h"

namespace Platform {

void FrameRunner::Run() {
    for (auto& p : pending_) steps_.push_back(std::move(p));
    pending_.clear();
    std::vector<std::function<bool()>> keep;
    keep.reserve(steps_.size());
    auto current = std::move(steps_);
    steps_.clear();
    for (auto& step : current) {
        bool again = false;
        try {
            again = step();
        } catch (const std::exception& e) {
            Log::Error(std::string("A frame iterator failed: ") + e.what());
        }
        if (again) keep.push_back(std::move(step));
    }
    // The survivors keep their order.
    steps_ = std::move(keep);
}

}  // namespace Platform
