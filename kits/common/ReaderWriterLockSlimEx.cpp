/*
 * Tracks, per thread, which locks are held and in which modes, so a forbidden re-entry throws
 * instead of blocking the thread on itself, and an exit without a matching enter throws before
 * anything is unlocked. Readers take only a shared hold. Writers and upgradeable readers first
 * take the gate, which admits one of them at a time, then an exclusive or shared hold. An exit
 * must run on the thread that entered, since the record is thread-local.
 */
#include "kits/common/ReaderWriterLockSlimEx.h"

#include <algorithm>
#include <vector>

#include "platform/core/Errors.h"

namespace Velmo::Common {
namespace {

enum Mode : unsigned { kRead = 1, kUpgradable = 2, kWrite = 4, kWriteFromUpgrade = 8 };

struct Held {
    const void* lock;
    unsigned modes;
};

// The locks this thread holds, and in which modes.
std::vector<Held>& HeldHere() {
    thread_local std::vector<Held> held;
    return held;
}
// The pointer goes stale once the list grows or loses an entry.
Held* Find(const void* lock) {
    auto& h = HeldHere();
    auto it = std::find_if(h.begin(), h.end(), [&](const Held& e) { return e.lock == lock; });
    return it == h.end() ? nullptr : &*it;
}
void Mark(const void* lock, unsigned mode) {
    if (Held* e = Find(lock)) e->modes |= mode;
    else HeldHere().push_back({lock, mode});
}
void Unmark(const void* lock, unsigned mode) {
    auto& h = HeldHere();
    for (auto it = h.begin(); it != h.end(); ++it)
        if (it->lock == lock) {
            it->modes &= ~mode;
            // Dropping the empty entry lets a null from Find mean that this thread holds nothing
            // on the lock.
            if (it->modes == 0) h.erase(it);
            return;
        }
}
[[noreturn]] void Recursion(const char* what) { throw LockRecursionError(what); }
[[noreturn]] void NotHeld(const char* what) { throw Platform::InvalidOperationError(what); }

}  // namespace

ReaderWriterLockSlimEx::Lock& ReaderWriterLockSlimEx::Get() const {
    if (!_slimLock) throw Platform::InvalidOperationError("The lock was not created.");
    return *_slimLock;
}

void ReaderWriterLockSlimEx::EnterReadLock() const {
    Lock& l = Get();
    if (Find(&l)) Recursion("Recursive read lock acquisitions not allowed in this mode.");
    l.rw.lock_shared();
    Mark(&l, kRead);
}
void ReaderWriterLockSlimEx::ExitReadLock() const {
    Lock& l = Get();
    Held* e = Find(&l);
    if (!e || !(e->modes & kRead)) NotHeld("The read lock is being released without being held.");
    Unmark(&l, kRead);
    l.rw.unlock_shared();
}
void ReaderWriterLockSlimEx::EnterUpgradableReadLock() const {
    Lock& l = Get();
    if (Find(&l)) Recursion("Recursive upgradeable lock acquisitions not allowed in this mode.");
    l.gate.lock();
    l.rw.lock_shared();
    Mark(&l, kUpgradable);
}
void ReaderWriterLockSlimEx::ExitUpgradableReadLock() const {
    Lock& l = Get();
    Held* e = Find(&l);
    if (!e || !(e->modes & kUpgradable) || (e->modes & kWrite))
        NotHeld("The upgradeable lock is being released without being held.");
    Unmark(&l, kUpgradable);
    l.rw.unlock_shared();
    l.gate.unlock();
}
void ReaderWriterLockSlimEx::EnterWriteLock() const {
    Lock& l = Get();
    Held* e = Find(&l);
    if (e && e->modes == kUpgradable) {
        // The shared hold must go first, or the exclusive one would wait on this very thread.
        // Other readers may enter in between, but no writer can, since this thread still has the
        // gate.
        l.rw.unlock_shared();
        l.rw.lock();
        Mark(&l, kWrite | kWriteFromUpgrade);
        return;
    }
    if (e) Recursion("Recursive write lock acquisitions not allowed in this mode.");
    l.gate.lock();
    l.rw.lock();
    Mark(&l, kWrite);
}
void ReaderWriterLockSlimEx::ExitWriteLock() const {
    Lock& l = Get();
    Held* e = Find(&l);
    if (!e || !(e->modes & kWrite)) NotHeld("The write lock is being released without being held.");
    // Read before Unmark, which clears the flag and may erase the entry. An upgraded lock goes
    // from modes 14 back to 2.
    bool fromUpgrade = (e->modes & kWriteFromUpgrade) != 0;
    Unmark(&l, kWrite | kWriteFromUpgrade);
    l.rw.unlock();
    if (fromUpgrade) {
        l.rw.lock_shared();  // back to the upgradeable read it came from
    } else {
        l.gate.unlock();
    }
}

// Answers for the calling thread only, and an upgradeable hold does not count as a read. Without a
// created lock the answer is false, where Get would throw.
bool ReaderWriterLockSlimEx::IsReadLockHeld() const {
    Held* e = _slimLock ? Find(_slimLock.get()) : nullptr;
    return e && (e->modes & kRead);
}
bool ReaderWriterLockSlimEx::IsWriteLockHeld() const {
    Held* e = _slimLock ? Find(_slimLock.get()) : nullptr;
    return e && (e->modes & kWrite);
}

}  // namespace Velmo::Common
