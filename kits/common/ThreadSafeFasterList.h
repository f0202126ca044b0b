#pragma once
// A FasterList behind a reader-writer lock: `Count` and `ToArrayFast` under the read lock,
// everything else under the write lock, the lock released also when the list operation
// fails. The indexer and `ToArrayFast` hand out a slot or the buffer itself and the lock
// is already released when the caller uses them: read and write through them only while
// no other thread changes the list. The lock does not recurse: calling in from code that
// holds this list's lock is a lock-recursion error.
#include <cstdint>
#include <memory>

#include "kits/common/FasterList.h"
#include "kits/common/ReaderWriterLockSlimEx.h"
#include "platform/core/Errors.h"

namespace Velmo::Common {

template <class T>
class ThreadSafeFasterList {
public:
    ThreadSafeFasterList() : _list(std::make_shared<FasterList<T>>()) {}
    // Guards the given list (shared with the caller).
    explicit ThreadSafeFasterList(std::shared_ptr<FasterList<T>> list) : _list(std::move(list)) {
        if (!_list) throw Platform::ArgumentError("invalid list");
    }

    std::uint32_t Count() const { return Read([&] { return _list->Count(); }); }
    T& operator[](std::uint32_t index) { return Write([&]() -> T& { return (*_list)[index]; }); }
    void Add(const T& item) {
        Write([&] { _list->Add(item); });
    }
    void Add(std::uint32_t location, const T& item) {
        Write([&] { _list->AddAt(location, item); });
    }
    void Clear() {
        Write([&] { _list->Clear(); });
    }
    void FastClear() {
        Write([&] { _list->FastClear(); });
    }
    void Insert(std::uint32_t index, const T& item) {
        Write([&] { _list->Insert(index, item); });
    }
    void RemoveAt(std::uint32_t index) {
        Write([&] { _list->RemoveAt(index); });
    }
    bool UnorderedRemoveAt(std::uint32_t index) {
        return Write([&] { return _list->UnorderedRemoveAt(index); });
    }
    FasterBuffer<T> ToArrayFast(std::uint32_t& count) const {
        return Read([&] { return _list->ToArrayFast(count); });
    }

private:
    template <class F>
    decltype(auto) Read(F&& f) const {
        _lockQ.EnterReadLock();
        struct Exit {
            const ReaderWriterLockSlimEx& l;
            ~Exit() { l.ExitReadLock(); }
        } exit{_lockQ};
        return f();
    }
    template <class F>
    decltype(auto) Write(F&& f) {
        _lockQ.EnterWriteLock();
        struct Exit {
            const ReaderWriterLockSlimEx& l;
            ~Exit() { l.ExitWriteLock(); }
        } exit{_lockQ};
        return f();
    }

    std::shared_ptr<FasterList<T>> _list;
    ReaderWriterLockSlimEx _lockQ = ReaderWriterLockSlimEx::Create();
};

}  // namespace Velmo::Common
