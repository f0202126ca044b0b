/*
 * Runs queued work as a batch on the draining thread, logging a standard exception so that later
 * items still run.
 */
#include "platform/core/MainThread.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Platform {

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> work;
    {
        // The lock covers only the swap, so running work can call Post without deadlocking.
        std::lock_guard lock(mutex_);
        work.swap(work_);
    }
    for (auto& w : work) {
        try {
            w();
        } catch (const std::exception& e) {
            Log::Error(std::string("Work handed to the main thread failed: ") + e.what());
        }
    }
}

void MainThread::Post(std::function<void()> work) {
    if (Engine* e = Engine::Current()) e->GetMainThreadQueue().Post(std::move(work));
}

}  // namespace Platform
