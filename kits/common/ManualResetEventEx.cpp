/*
 * Guards a flag with a mutex and wakes waiters through a condition variable; the flag stays set
 * until Reset.
 */
#include "kits/common/ManualResetEventEx.h"

#include <chrono>

namespace Velmo::Common {

void ManualResetEventEx::Wait() {
    std::unique_lock lock(mutex_);
    signalled_.wait(lock, [this] { return set_; });
}

bool ManualResetEventEx::Wait(std::int32_t ms) {
    std::unique_lock lock(mutex_);
    if (ms < 0) {
        signalled_.wait(lock, [this] { return set_; });
        return true;
    }
    return signalled_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return set_; });
}

void ManualResetEventEx::Set() {
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    // Notified after unlocking, so woken threads need not queue behind this one for the mutex.
    signalled_.notify_all();
}

void ManualResetEventEx::Reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

}  // namespace Velmo::Common
