#pragma once
// A reader-writer lock without recursion: a thread that already holds it (in any mode) and
// enters it again gets a lock-recursion error instead of a deadlock. The one exception is
// the upgradeable read lock, from which the same thread may enter the write lock. Copies
// share one lock, the way a handle does.
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>

namespace Velmo::Common {

class LockRecursionError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ReaderWriterLockSlimEx {
public:
    static ReaderWriterLockSlimEx Create() { return ReaderWriterLockSlimEx(std::make_shared<Lock>()); }

    ReaderWriterLockSlimEx() = default;

    void EnterReadLock() const;
    void ExitReadLock() const;
    void EnterUpgradableReadLock() const;
    void ExitUpgradableReadLock() const;
    void EnterWriteLock() const;
    void ExitWriteLock() const;

    // Which modes the calling thread holds.
    bool IsReadLockHeld() const;
    bool IsWriteLockHeld() const;

private:
    struct Lock {
        std::shared_mutex rw;
        // Writers and upgraders pass here one at a time, so an upgrader that gives up its
        // read lock to take the write lock cannot be overtaken by another writer.
        std::mutex gate;
    };
    explicit ReaderWriterLockSlimEx(std::shared_ptr<Lock> lock) : _slimLock(std::move(lock)) {}
    Lock& Get() const;

    std::shared_ptr<Lock> _slimLock;
};

}  // namespace Velmo::Common
