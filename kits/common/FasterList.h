#pragma once
// An array-backed list for code that avoids allocation and copying: slots are handed out by
// reference, the count is unsigned, removal can swap in the last element, cleared slots can
// be reused in place, and the list can serve as a stack.
//
// The buffer is shared: an enumerator, a read-only view's array and `ToArrayFast` keep the
// buffer they were given alive after a growth replaces it (they then see the old storage).
// Indexers are bounded by the buffer's length, not by the count: an index at or past the
// capacity is the library's index error, one between the count and the capacity reads a
// kept slot. Not thread-safe; see ThreadSafeFasterList.
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <ranges>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

#include "kits/common/CollectionAlgorithms.h"
#include "platform/core/Errors.h"

namespace Velmo::Common {

template <class T>
class FasterList;
template <class T>
struct FasterReadOnlyList;

// The storage behind a list: `length` slots, shared between the list and whoever took it.
template <class T>
struct FasterBuffer {
    std::shared_ptr<T[]> data;
    std::uint32_t length = 0;

    T& operator[](std::size_t i) const {
        if (i >= length) Detail::IndexOutOfRange();
        return data[i];
    }
    std::span<T> Span() const { return {data.get(), length}; }
};

// Steps over the buffer and count of the moment it was made.
template <class T>
struct FasterListEnumerator {
    FasterBuffer<T> _buffer;
    std::int32_t _counter = 0;
    std::uint32_t _size = 0;

    FasterListEnumerator() = default;
    FasterListEnumerator(FasterBuffer<T> buffer, std::uint32_t size) : _buffer(std::move(buffer)), _size(size) {}

    bool MoveNext() {
        if (static_cast<std::uint32_t>(_counter) < _size) {
            ++_counter;
            return true;
        }
        return false;
    }
    // Before the first MoveNext this is an index error.
    T& Current() const {
        if (_counter <= 0) Detail::IndexOutOfRange();
        return _buffer[static_cast<std::size_t>(_counter - 1)];
    }
    void Reset() { _counter = 0; }

    // Range-for over the same snapshot (the buffer stays alive while iterating).
    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(T* p) : p_(p) {}
        T& operator*() const { return *p_; }
        iterator& operator++() {
            ++p_;
            return *this;
        }
        iterator operator++(int) {
            iterator t = *this;
            ++p_;
            return t;
        }
        bool operator==(const iterator&) const = default;

    private:
        T* p_ = nullptr;
    };
    iterator begin() const { return iterator(_buffer.data.get()); }
    iterator end() const { return iterator(_buffer.data.get() + _size); }
};

namespace Detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using element = T;
};
}  // namespace Detail

template <class T>
class FasterList {
public:
    using value_type = T;

    // A shared empty list per element type; read-only.
    static const FasterList& DefaultEmptyList() {
        static const FasterList empty;
        return empty;
    }

    FasterList() = default;
    explicit FasterList(std::uint32_t initialSize) { Allocate(initialSize); }
    explicit FasterList(std::int32_t initialSize) {
        if (initialSize < 0) throw Platform::ArgumentOutOfRangeError("initialSize");
        Allocate(static_cast<std::uint32_t>(initialSize));
    }
    // A copy of the array (also the explicit conversion from one).
    explicit FasterList(std::span<const T> collection) : FasterList(collection, Count32(collection.size())) {}
    // Capacity and count `actualSize`, from the array's first elements.
    FasterList(std::span<const T> collection, std::uint32_t actualSize) {
        if (actualSize > collection.size()) throw Platform::ArgumentOutOfRangeError("actualSize");
        Allocate(actualSize);
        std::copy_n(collection.begin(), actualSize, data_);
        _count = actualSize;
    }
    // Any counted collection; `extraSize` more slots of room.
    template <std::ranges::sized_range R>
        requires(!std::same_as<std::remove_cvref_t<R>, FasterList> && !std::convertible_to<R, std::span<const T>>)
    explicit FasterList(const R& collection, std::uint32_t extraSize = 0) {
        std::uint32_t n = Count32(std::ranges::size(collection));
        Allocate(n + extraSize);
        std::ranges::copy(collection, data_);
        _count = n;
    }
    // A copy holding just the source's elements.
    FasterList(const FasterList& source) : FasterList(std::span<const T>(source.data_, source._count)) {}
    explicit FasterList(const FasterReadOnlyList<T>& source);
    FasterList(FasterList&& other) noexcept { Swap(other); }
    FasterList& operator=(const FasterList& other) {
        if (this != &other) {
            FasterList copy(other);
            Swap(copy);
        }
        return *this;
    }
    FasterList& operator=(FasterList&& other) noexcept {
        if (this != &other) {
            FasterList empty;
            Swap(empty);
            Swap(other);
        }
        return *this;
    }

    std::uint32_t Count() const { return _count; }
    std::uint32_t Capacity() const { return _buffer.length; }

    T& operator[](std::int32_t index) const {
        if (index < 0) Detail::IndexOutOfRange();
        return At(static_cast<std::uint32_t>(index));
    }
    T& operator[](std::uint32_t index) const { return At(index); }

    FasterList& Add(const T& item) {
        if (_count == _buffer.length) {
            T copy(item);  // `item` may live in the buffer that the growth replaces
            GrowByOne();
            data_[_count++] = std::move(copy);
        } else {
            data_[_count++] = item;
        }
        return *this;
    }
    FasterList& Add(T&& item) {
        if (_count == _buffer.length) GrowByOne();
        data_[_count++] = std::move(item);
        return *this;
    }
    void AddAt(std::uint32_t location, const T& item) {
        T copy(item);
        ExpandTo(location + 1);
        data_[location] = std::move(copy);
    }
    T& CreateOrGetAt(std::uint32_t location) {
        if (location >= _count) ExpandTo(location + 1);
        return data_[location];
    }

    FasterList& AddRange(const FasterList& items) { return AddRange(std::span<const T>(items.data_, items._count)); }
    FasterList& AddRange(const FasterReadOnlyList<T>& items);
    FasterList& AddRange(std::span<const T> items) {
        AddRange(items, Count32(items.size()));
        return *this;
    }
    void AddRange(std::span<const T> items, std::uint32_t count) {
        if (count == 0) return;
        if (count > items.size()) throw Platform::ArgumentOutOfRangeError("count");
        std::uint32_t n = _count + count;
        FasterBuffer<T> keep;  // the items may be this list's own elements
        if (_buffer.length < n) {
            keep = _buffer;
            GrowTo(n);
        }
        std::copy_n(items.begin(), count, data_ + _count);
        _count = n;
    }

    void Insert(std::uint32_t index, const T& item) {
        std::uint32_t capacity = _count == _buffer.length ? GrownByOne() : _buffer.length;
        if (index >= capacity) Detail::IndexOutOfRange();
        T copy(item);  // `item` may live in the buffer that a growth replaces
        if (_count == _buffer.length) GrowByOne();
        for (std::uint32_t i = _count; i > index; --i) data_[i] = std::move(data_[i - 1]);
        data_[index] = std::move(copy);
        ++_count;
    }

    // Keeps the order. An empty list, or an index past the capacity, is an index error
    // and leaves the list as it was.
    void RemoveAt(std::uint32_t index) {
        if (_count == 0 || index >= _buffer.length) Detail::IndexOutOfRange();
        --_count;
        if (index == _count) return;
        for (std::uint32_t i = index; i < _count; ++i) data_[i] = std::move(data_[i + 1]);
        data_[_count] = T();
    }
    // Moves the last element into the gap; true when one was moved.
    bool UnorderedRemoveAt(std::uint32_t index) {
        if (_count == 0 || index >= _buffer.length) Detail::IndexOutOfRange();
        --_count;
        if (index == _count) {
            data_[_count] = T();
            return false;
        }
        data_[index] = std::move(data_[_count]);
        data_[_count] = T();
        return true;
    }

    bool Contains(const T& item) const {
        for (std::uint32_t i = 0; i < _count; ++i)
            if (data_[i] == item) return true;
        return false;
    }

    std::uint32_t Push(const T& item) {
        AddAt(_count, item);
        return _count - 1;
    }
    // The popped slot keeps its value. An empty list is an index error.
    T& Pop() {
        if (_count == 0) Detail::IndexOutOfRange();
        return data_[--_count];
    }
    T& Peek() const {
        if (_count == 0) Detail::IndexOutOfRange();
        return data_[_count - 1];
    }

    void Clear() {
        std::fill_n(data_, _buffer.length, T());
        _count = 0;
    }
    void FastClear() { _count = 0; }
    void ResetToReuse() { _count = 0; }

    bool ReuseOneSlot() {
        if (_count < _buffer.length) {
            ++_count;
            return true;
        }
        return false;
    }
    template <class U>
    bool ReuseOneSlot() {
        return ReuseOneSlot();
    }
    // Hands out the object kept in the next slot (T is a shared pointer to a base of U). A
    // slot holding an object of another type is a cast error; an empty slot gives false.
    template <class U>
        requires Detail::IsSharedPtr<T>::value
    bool ReuseOneSlot(std::shared_ptr<U>& result) {
        result.reset();
        if (_count >= _buffer.length) return false;
        const T& slot = data_[_count];
        if (!slot) return false;
        result = std::dynamic_pointer_cast<U>(slot);
        if (!result) throw std::bad_cast();
        ++_count;
        return true;
    }

    static FasterList PreInit(std::uint32_t initialSize) {
        FasterList l(initialSize);
        l._count = initialSize;
        return l;
    }
    // Every slot holds a new U; count 0, so ReuseOneSlot hands them out one by one.
    template <class U>
        requires Detail::IsSharedPtr<T>::value
    static FasterList PreFill(std::uint32_t initialSize) {
        FasterList l(initialSize);
        for (std::uint32_t i = 0; i < initialSize; ++i) l.data_[i] = std::make_shared<U>();
        return l;
    }
    template <class U>
        requires Detail::IsSharedPtr<T>::value
    static FasterList Fill(std::uint32_t initialSize) {
        FasterList l = PreFill<U>(initialSize);
        l._count = initialSize;
        return l;
    }

    // A new buffer of `newSize` slots keeping the leading elements that fit; a size below
    // the count lowers the count to it.
    void Resize(std::uint32_t newSize) {
        if (newSize != _buffer.length) {
            FasterBuffer<T> next = MakeBuffer(newSize);
            std::uint32_t keep = std::min(newSize, _buffer.length);
            std::copy_n(data_, keep, next.data.get());
            Adopt(std::move(next));
        }
        _count = std::min(_count, newSize);
    }
    void Trim() {
        if (_count < _buffer.length) Resize(_count);
    }
    void TrimCount(std::uint32_t newCount) {
        if (newCount > _buffer.length) Detail::IndexOutOfRange();
        _count = newCount;
    }
    void ExpandBy(std::uint32_t increment) {
        std::uint32_t n = _count + increment;
        if (_buffer.length < n) GrowTo(n);
        _count = n;
    }
    void ExpandTo(std::uint32_t newSize) {
        if (_buffer.length < newSize) GrowTo(newSize);
        if (_count < newSize) _count = newSize;
    }

    // A new array of the count elements.
    std::vector<T> ToArray() const { return std::vector<T>(data_, data_ + _count); }
    // The buffer itself (shared), with the count.
    FasterBuffer<T> ToArrayFast(std::uint32_t& count) const {
        count = _count;
        return _buffer;
    }
    FasterBuffer<T> ToArrayFast() const { return _buffer; }
    void CopyTo(std::span<T> array, std::size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < _count)
            throw Platform::ArgumentError("Destination array was not long enough.", "array");
        std::copy_n(data_, _count, array.begin() + static_cast<std::ptrdiff_t>(arrayIndex));
    }

    FasterListEnumerator<T> GetEnumerator() const { return {_buffer, _count}; }
    // Range-for walks the live buffer directly (no snapshot).
    T* begin() const { return data_; }
    T* end() const { return data_ + _count; }

    // The same members called without going through an instance method.
    struct NoVirt {
        static std::uint32_t Count(const FasterList& l) { return l._count; }
        static FasterBuffer<T> ToArrayFast(const FasterList& l, std::uint32_t& count) {
            count = l._count;
            return l._buffer;
        }
        static FasterBuffer<T> ToArrayFast(const FasterList& l) { return l._buffer; }
    };

private:
    static std::uint32_t Count32(std::size_t n) {
        if (n > UINT32_MAX) throw Platform::ArgumentOutOfRangeError("collection");
        return static_cast<std::uint32_t>(n);
    }
    static FasterBuffer<T> MakeBuffer(std::uint32_t n) {
        return {n == 0 ? std::shared_ptr<T[]>() : std::make_shared<T[]>(n), n};
    }
    void Allocate(std::uint32_t n) { Adopt(MakeBuffer(n)); }
    void Adopt(FasterBuffer<T> b) {
        _buffer = std::move(b);
        data_ = _buffer.data.get();
    }
    T& At(std::uint32_t index) const {
        if (index >= _buffer.length) Detail::IndexOutOfRange();
        return data_[index];
    }
    // Only the elements in use move over: kept slots past the count are dropped.
    void Reallocate(std::uint32_t capacity) {
        FasterBuffer<T> next = MakeBuffer(capacity);
        std::copy_n(data_, std::min(_count, capacity), next.data.get());
        Adopt(std::move(next));
    }
    // x1.5 in single precision: 1, 3, 6, 10, 16, 25, 39, 60, 91, ...
    std::uint32_t GrownByOne() const { return static_cast<std::uint32_t>(static_cast<float>(_buffer.length + 1) * 1.5f); }
    void GrowByOne() { Reallocate(GrownByOne()); }
    void GrowTo(std::uint32_t n) { Reallocate(static_cast<std::uint32_t>(static_cast<float>(n) * 1.5f)); }
    void Swap(FasterList& o) noexcept {
        std::swap(_buffer, o._buffer);
        std::swap(data_, o.data_);
        std::swap(_count, o._count);
    }

    FasterBuffer<T> _buffer;
    T* data_ = nullptr;
    std::uint32_t _count = 0;
};

// A read-only view that forwards to the live list (which must outlive it).
template <class T>
struct FasterReadOnlyList {
    const FasterList<T>* _list = &FasterList<T>::DefaultEmptyList();

    static FasterReadOnlyList defaultEmptyList() { return FasterReadOnlyList(); }

    FasterReadOnlyList() = default;
    FasterReadOnlyList(const FasterList<T>& list) : _list(&list) {}  // NOLINT: implicit, wraps without copying

    std::uint32_t Count() const { return _list->Count(); }
    std::uint32_t Capacity() const { return _list->Capacity(); }
    const T& operator[](std::int32_t index) const { return (*_list)[index]; }
    const T& operator[](std::uint32_t index) const { return (*_list)[index]; }
    FasterListEnumerator<T> GetEnumerator() const { return _list->GetEnumerator(); }
    FasterBuffer<T> ToArrayFast(std::uint32_t& count) const { return _list->ToArrayFast(count); }
    void CopyTo(std::span<T> array, std::size_t arrayIndex) const { _list->CopyTo(array, arrayIndex); }
    const T* begin() const { return _list->begin(); }
    const T* end() const { return _list->end(); }
};

// The same view for short-lived use on the stack.
template <class T>
struct LocalFasterReadOnlyList {
    const FasterList<T>* _list;

    LocalFasterReadOnlyList(const FasterList<T>& list) : _list(&list) {}  // NOLINT: implicit, wraps without copying

    std::uint32_t count() const { return _list->Count(); }
    std::uint32_t capacity() const { return _list->Capacity(); }
    const T& operator[](std::int32_t index) const { return (*_list)[index]; }
    const T& operator[](std::uint32_t index) const { return (*_list)[index]; }
    FasterListEnumerator<T> GetEnumerator() const { return _list->GetEnumerator(); }
    FasterBuffer<T> ToArrayFast(std::uint32_t& count) const { return _list->ToArrayFast(count); }
    const T* begin() const { return _list->begin(); }
    const T* end() const { return _list->end(); }
};

template <class T>
FasterList<T>::FasterList(const FasterReadOnlyList<T>& source) : FasterList(*source._list) {}

template <class T>
FasterList<T>& FasterList<T>::AddRange(const FasterReadOnlyList<T>& items) {
    return AddRange(*items._list);
}

}  // namespace Velmo::Common
