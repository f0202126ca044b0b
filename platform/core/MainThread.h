#pragma once
// Hands work from other threads to the main thread; the queue is drained once per frame,
// right after input, in the order it was posted.
#include <functional>
#include <mutex>
#include <vector>

namespace Platform {

class MainThreadQueue {
public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        work_.push_back(std::move(work));
    }
    // Runs what was posted before the call; work posted while draining waits a frame.
    void Drain();
    size_t Count() const {
        std::lock_guard lock(mutex_);
        return work_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> work_;
};

class MainThread {
public:
    // Thread-safe; does nothing when no engine runs.
    static void Post(std::function<void()> work);
};

}  // namespace Platform
