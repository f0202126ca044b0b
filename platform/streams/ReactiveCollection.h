/*
 * Keeps the elements in one vector and has one subject per kind of event. A mutator changes the
 * vector first, then sends the change event and, where the size can differ, the new count, before
 * it returns. Handlers therefore read the list in its new state. A handler that changes the list
 * again runs that whole change inside the outer one, so the count event of an outer insert or
 * removal reports the size the inner change left.
 */
#pragma once
// An ordered list that reports its changes: add (index, value), replace (index, old, new),
// remove (index, value), and the count after each change. Clear() reports a remove for each
// element from the last to the first, so that mirrors built on the events stay in step, and
// then a reset. A bad index raises ArgumentOutOfRangeError("index").
#include <vector>

#include "platform/streams/Subject.h"

namespace Platform::Rx {

template <class T>
struct CollectionAddEvent {
    int Index;
    T Value;
};
template <class T>
struct CollectionReplaceEvent {
    int Index;
    T OldValue;
    T NewValue;
};
template <class T>
struct CollectionRemoveEvent {
    int Index;
    T Value;
};

template <class T>
class IReadOnlyReactiveCollection {
public:
    virtual ~IReadOnlyReactiveCollection() = default;
    virtual int Count() const = 0;
    virtual const T& At(int index) const = 0;
    virtual const std::vector<T>& Items() const = 0;
    virtual Observable<CollectionAddEvent<T>> ObserveAdd() const = 0;
    virtual Observable<CollectionReplaceEvent<T>> ObserveReplace() const = 0;
    virtual Observable<CollectionRemoveEvent<T>> ObserveRemove() const = 0;
    virtual Observable<int> ObserveCountChanged() const = 0;
    virtual Observable<Unit> ObserveReset() const = 0;
};

template <class T>
class ReactiveCollection : public IReadOnlyReactiveCollection<T>, public IDisposable {
public:
    ReactiveCollection() = default;
    // The initial items raise no events, so a mirror has to copy Items() before it follows the
    // streams.
    explicit ReactiveCollection(std::vector<T> items) : items_(std::move(items)) {}
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    int Count() const override { return static_cast<int>(items_.size()); }
    // The reference points into the vector, so a later insertion, removal or clearing may leave it
    // dangling.
    const T& At(int index) const override {
        Check(index, Count());
        return items_[static_cast<size_t>(index)];
    }
    const T& operator[](int index) const { return At(index); }
    const std::vector<T>& Items() const override { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    int IndexOf(const T& value) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == value) return static_cast<int>(i);
        return -1;
    }

    void Add(T value) { Insert(Count(), std::move(value)); }
    // An index equal to the count appends: with three elements, 0 to 3 pass the check, and Add
    // uses 3. The value is copied into the vector because the event needs it as well.
    void Insert(int index, T value) {
        Check(index, Count() + 1);
        items_.insert(items_.begin() + index, value);
        add_.OnNext(CollectionAddEvent<T>{index, std::move(value)});
        count_.OnNext(Count());
    }
    // Reports the change even when the new value equals the old one, and sends no count because
    // the size stays the same. The parameter is a copy, so moving the old element out cannot empty
    // an argument that refers to it.
    void Set(int index, T value) {
        Check(index, Count());
        T old = std::move(items_[static_cast<size_t>(index)]);
        items_[static_cast<size_t>(index)] = value;
        replace_.OnNext(CollectionReplaceEvent<T>{index, std::move(old), std::move(value)});
    }
    void RemoveAt(int index) {
        Check(index, Count());
        T old = std::move(items_[static_cast<size_t>(index)]);
        items_.erase(items_.begin() + index);
        remove_.OnNext(CollectionRemoveEvent<T>{index, std::move(old)});
        count_.OnNext(Count());
    }
    bool Remove(const T& value) {
        int i = IndexOf(value);
        if (i < 0) return false;
        RemoveAt(i);
        return true;
    }
    // For [a, b, c] the events are remove (2, c), (1, b), (0, a), then reset, then count 0. After
    // pop_back the count equals the index the element had. An empty list still sends the reset and
    // the count.
    void Clear() {
        while (!items_.empty()) {
            T old = std::move(items_.back());
            items_.pop_back();
            remove_.OnNext(CollectionRemoveEvent<T>{Count(), std::move(old)});
        }
        reset_.OnNext(Unit{});
        count_.OnNext(0);
    }

    Observable<CollectionAddEvent<T>> ObserveAdd() const override { return add_.AsObservable(); }
    Observable<CollectionReplaceEvent<T>> ObserveReplace() const override { return replace_.AsObservable(); }
    Observable<CollectionRemoveEvent<T>> ObserveRemove() const override { return remove_.AsObservable(); }
    Observable<int> ObserveCountChanged() const override { return count_.AsObservable(); }
    Observable<Unit> ObserveReset() const override { return reset_.AsObservable(); }

    // Completes every event stream.
    void Dispose() override {
        // The elements stay and can still be changed, but a finished subject ignores what is
        // pushed, so such changes go unreported.
        add_.OnCompleted();
        replace_.OnCompleted();
        remove_.OnCompleted();
        count_.OnCompleted();
        reset_.OnCompleted();
    }

private:
    static void Check(int index, int limit) {
        if (index < 0 || index >= limit) throw ArgumentOutOfRangeError("index", "Index was out of range.");
    }
    std::vector<T> items_;
    Subject<CollectionAddEvent<T>> add_;
    Subject<CollectionReplaceEvent<T>> replace_;
    Subject<CollectionRemoveEvent<T>> remove_;
    Subject<int> count_;
    Subject<Unit> reset_;
};

}  // namespace Platform::Rx
