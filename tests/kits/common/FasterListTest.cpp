/*
 * Pins down how FasterList manages its buffer, and how the locking wrapper and the reader-writer
 * lock behave around it. The count and the capacity are separate limits: enumeration, search and
 * removal stop at the count, while indexing reaches up to the capacity. Slots between the two may
 * still hold old objects, which ReuseOneSlot hands back, so the tests track which operations clear
 * a slot and which keep it. Growth replaces the buffer, and enumerators, raw buffers and arguments
 * that refer to the old one must survive that.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "kits/common/FasterList.h"
#include "kits/common/ThreadSafeFasterList.h"

using namespace Velmo::Common;

namespace {
template <class T>
std::vector<T> Items(const FasterList<T>& l) {
    return l.ToArray();
}
// The virtual destructor makes the type polymorphic, which a checked downcast to OtherItem or
// Special depends on.
struct Item {
    virtual ~Item() = default;
    int tag = 0;
};
struct OtherItem : Item {};
struct Special : Item {};
// True when l.Add(1) compiles for L, so a const list type fails it as long as Add is a non-const
// member.
template <class L>
concept CanAdd = requires(L l) { l.Add(1); };
}  // namespace

// A growth takes the element count needed times 1.5 and drops the fraction: 1 gives 1, 2 gives 3,
// 4 gives 6, and 7 gives 10.5, cut to 10.
TEST(FasterList, GrowsByHalfInSinglePrecision) {
    FasterList<int> l;
    std::vector<std::uint32_t> caps;
    for (int i = 0; i < 40; ++i) {
        l.Add(i);
        if (caps.empty() || caps.back() != l.Capacity()) caps.push_back(l.Capacity());
    }
    EXPECT_EQ(caps, (std::vector<std::uint32_t>{1, 3, 6, 10, 16, 25, 39, 60}));
    FasterList<int> a;
    // Writing at index 5 of an empty list raises the count to 6 and fills slots 0 to 4 with
    // default values. The capacity is 6 * 1.5 = 9.
    a.AddAt(5, 7);
    EXPECT_EQ(a.Count(), 6u);
    EXPECT_EQ(a.Capacity(), 9u);
    EXPECT_EQ(Items(a), (std::vector<int>{0, 0, 0, 0, 0, 7}));
    FasterList<int> r;
    int five[] = {1, 2, 3, 4, 5};
    // A range grows once for its whole size, 5 * 1.5 = 7.5 cut to 7, instead of stepping through
    // 1, 3, 6 as single adds would.
    r.AddRange(std::span<const int>(five));
    EXPECT_EQ(r.Capacity(), 7u);
}

TEST(FasterList, InsertRemoveAndStackOperations) {
    FasterList<std::string> l;
    l.Add("a").Add("b");
    l.Insert(0, "x");
    EXPECT_EQ(Items(l), (std::vector<std::string>{"x", "a", "b"}));
    // An index equal to the count is valid for Insert and appends.
    l.Insert(3, "y");
    EXPECT_EQ(Items(l), (std::vector<std::string>{"x", "a", "b", "y"}));
    l.RemoveAt(1);
    EXPECT_EQ(Items(l), (std::vector<std::string>{"x", "b", "y"}));
    EXPECT_EQ(l[3u], "");  // the freed slot was cleared

    FasterList<std::string> u;
    u.Add("a").Add("b").Add("c");
    // The last element moves into the hole, so "c" takes the place of "a" and the order changes.
    // The result is true when such a move happened, and false when the removed element was itself
    // the last.
    EXPECT_TRUE(u.UnorderedRemoveAt(0));
    EXPECT_EQ(Items(u), (std::vector<std::string>{"c", "b"}));
    u.Add("d");
    EXPECT_FALSE(u.UnorderedRemoveAt(2));
    EXPECT_EQ(Items(u), (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(u[2u], "");

    // Push returns the index of the new element, here 2 because two elements were there before.
    EXPECT_EQ(u.Push("z"), 2u);
    EXPECT_EQ(u.Peek(), "z");
    EXPECT_EQ(u.Pop(), "z");
    EXPECT_EQ(u.Count(), 2u);
    EXPECT_EQ(u[2u], "z");  // a popped slot keeps its value
    EXPECT_TRUE(u.Contains("b"));
    EXPECT_FALSE(u.Contains("z"));  // only the count is searched
}

TEST(FasterList, EmptyListRemovalsAreIndexErrorsAndChangeNothing) {
    // Slot 0 exists in the buffer because the capacity is 4, yet the removals must fail: they
    // check against the count, which is 0.
    FasterList<int> l(4u);
    EXPECT_THROW(l.Pop(), std::out_of_range);
    EXPECT_THROW(l.Peek(), std::out_of_range);
    EXPECT_THROW(l.RemoveAt(0), std::out_of_range);
    EXPECT_THROW(l.UnorderedRemoveAt(0), std::out_of_range);
    EXPECT_EQ(l.Count(), 0u);
    EXPECT_EQ(l.Capacity(), 4u);
    // Past the capacity is an index error; between count and capacity a kept slot.
    EXPECT_THROW(l[4u], std::out_of_range);
    EXPECT_THROW(l[-1], std::out_of_range);
    // Writing a slot past the count stores the value but leaves the count alone, so the Add below
    // still makes it 1.
    l[3u] = 9;
    EXPECT_EQ(l[3], 9);
    l.Add(1);
    EXPECT_THROW(l.RemoveAt(4), std::out_of_range);
    EXPECT_EQ(l.Count(), 1u);
}

TEST(FasterList, ResizeBelowTheCountClampsIt) {
    FasterList<int> l;
    for (int i = 0; i < 5; ++i) l.Add(i);
    l.Resize(2);
    EXPECT_EQ(l.Capacity(), 2u);
    EXPECT_EQ(l.Count(), 2u);
    EXPECT_EQ(Items(l), (std::vector<int>{0, 1}));
    // Raising the capacity again does not bring back the three elements that were cut off.
    l.Resize(6);
    EXPECT_EQ(l.Count(), 2u);
    l.Trim();
    EXPECT_EQ(l.Capacity(), 2u);
    // ExpandBy is relative and moves the count itself, 2 + 3 = 5, with the capacity growing to 5 *
    // 1.5 = 7. ExpandTo further down takes the new count as an absolute number.
    l.ExpandBy(3);
    EXPECT_EQ(l.Count(), 5u);
    EXPECT_EQ(l.Capacity(), 7u);
    l.TrimCount(1);
    EXPECT_EQ(l.Count(), 1u);
    l.ExpandTo(3);
    EXPECT_EQ(l.Count(), 3u);
}

TEST(FasterList, DefaultEmptyListIsSharedAndReadOnly) {
    const FasterList<int>& e = FasterList<int>::DefaultEmptyList();
    EXPECT_EQ(&e, &FasterList<int>::DefaultEmptyList());
    EXPECT_EQ(e.Count(), 0u);
    // Checked at compile time: the shared instance comes back as a const reference, so one caller
    // cannot add elements that others would see.
    static_assert(!CanAdd<decltype(e)>);
    FasterReadOnlyList<int> view = FasterReadOnlyList<int>::defaultEmptyList();
    EXPECT_EQ(view.Count(), 0u);
}

TEST(FasterList, EnumeratorsAndBuffersOutliveAGrowth) {
    FasterList<std::string> l;
    l.Add("a").Add("b").Add("c");
    // The enumerator holds on to the buffer and count of this moment. The list is full at 3 of 3,
    // so the very first Add below already moves it to a new buffer. Growth must leave the old
    // slots intact, or "a", "b" and "c" would be lost to the enumerator and to buf.
    auto e = l.GetEnumerator();
    // An enumerator starts before the first element, so Current is an error until MoveNext has
    // succeeded.
    EXPECT_THROW(e.Current(), std::out_of_range);
    std::uint32_t count = 0;
    FasterBuffer<std::string> buf = l.ToArrayFast(count);
    for (int i = 0; i < 100; ++i) l.Add("x");  // several growths replace the buffer
    std::vector<std::string> seen;
    while (e.MoveNext()) seen.push_back(e.Current());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));  // the added ones are not seen
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(buf[2], "c");
    e.Reset();
    EXPECT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), "a");
    std::uint32_t n = 0;
    for (auto& s : l.GetEnumerator()) n += s == "x";
    EXPECT_EQ(n, 100u);
}

TEST(FasterList, AddingItsOwnElementsSurvivesTheGrowth) {
    FasterList<std::string> l;
    l.Add("first");
    l.Add(l[0]);  // full: the growth must not lose the argument
    l.AddRange(l);
    // With 4 of 6 slots used there is no growth here. The hazard is the shift, which moves slot 3
    // while the argument still refers to it.
    l.Insert(0, l[3u]);
    EXPECT_EQ(Items(l), (std::vector<std::string>{"first", "first", "first", "first", "first"}));
}

TEST(FasterList, SlotReuseHandsBackKeptObjects) {
    // PreFill creates the four objects but leaves the count at 0, so they wait as reusable slots.
    // A successful ReuseOneSlot hands out the object at the count and raises the count by one. It
    // returns false and nulls the output once the capacity is reached.
    auto pre = FasterList<std::shared_ptr<Item>>::PreFill<Item>(4);
    EXPECT_EQ(pre.Count(), 0u);
    std::vector<Item*> first;
    std::shared_ptr<Item> got;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(pre.ReuseOneSlot(got));
        first.push_back(got.get());
    }
    EXPECT_FALSE(pre.ReuseOneSlot(got));
    EXPECT_EQ(got, nullptr);
    // FastClear resets the count without touching the slots, so the same four pointers return in
    // the same order.
    pre.FastClear();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(pre.ReuseOneSlot(got));
        EXPECT_EQ(got.get(), first[static_cast<std::size_t>(i)]);
    }
    EXPECT_FALSE(pre.ReuseOneSlot(got));

    // RemoveAt of the last element keeps it for reuse; UnorderedRemoveAt clears it.
    FasterList<std::shared_ptr<Item>> l;
    auto a = std::make_shared<Item>();
    l.Add(std::make_shared<Item>()).Add(a);
    l.RemoveAt(1);
    ASSERT_TRUE(l.ReuseOneSlot(got));
    EXPECT_EQ(got, a);
    l.UnorderedRemoveAt(1);
    // Slot 1 lies within the capacity but is now null, so reuse fails and the count stays at 1.
    EXPECT_FALSE(l.ReuseOneSlot(got));
    EXPECT_EQ(l.Count(), 1u);

    // A kept object of another type is a cast error.
    auto mixed = FasterList<std::shared_ptr<Item>>::Fill<OtherItem>(1);
    // Fill counts its objects as elements, so the count must drop to 0 before the slot can be
    // offered for reuse.
    mixed.FastClear();
    std::shared_ptr<Special> s;
    EXPECT_THROW(mixed.ReuseOneSlot(s), std::bad_cast);

    // A growth drops the objects kept past the count.
    auto grow = FasterList<std::shared_ptr<Item>>::PreFill<Item>(2);
    grow.Add(nullptr).Add(nullptr).Add(nullptr);
    grow.FastClear();
    for (std::uint32_t i = 0; i < grow.Capacity(); ++i) EXPECT_EQ(grow[i], nullptr);
}

TEST(FasterList, ConstructorsAndCopies) {
    int raw[] = {1, 2, 3, 4};
    // The second argument limits how many elements are taken, so 3 and 4 are left out.
    FasterList<int> a(std::span<const int>(raw), 2);
    EXPECT_EQ(a.Capacity(), 2u);
    EXPECT_EQ(Items(a), (std::vector<int>{1, 2}));
    std::deque<int> v{5, 6};  // a counted collection; arrays and vectors take the array forms
    // Here the second argument is spare room on top of the elements, 2 + 3 = 5, whereas a plain
    // copy of b is sized to its count.
    FasterList<int> b(v, 3);
    EXPECT_EQ(b.Capacity(), 5u);
    EXPECT_EQ(b.Count(), 2u);
    FasterList<int> c(b);
    EXPECT_EQ(c.Capacity(), 2u);
    c[0] = 9;
    EXPECT_EQ(b[0], 5);  // a copy, not a shared buffer
    FasterReadOnlyList<int> view = b;
    LocalFasterReadOnlyList<int> local = b;
    b.Add(7);
    EXPECT_EQ(view.Count(), 3u);  // views forward to the live list
    EXPECT_EQ(local.count(), 3u);
    FasterList<int> d(view);
    EXPECT_EQ(Items(d), (std::vector<int>{5, 6, 7}));
    std::vector<int> out(5, 0);
    d.CopyTo(out, 2);
    EXPECT_EQ(out, (std::vector<int>{0, 0, 5, 6, 7}));
    // Three elements from index 3 would need six places and the target has five.
    EXPECT_THROW(d.CopyTo(out, 3), Platform::ArgumentError);
    // PreInit counts its default elements right away, unlike PreFill.
    auto pre = FasterList<int>::PreInit(3);
    EXPECT_EQ(Items(pre), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(FasterList<int>::NoVirt::Count(pre), 3u);
    pre.Clear();
    EXPECT_EQ(pre.Count(), 0u);
}

TEST(ThreadSafeFasterList, GuardsEveryOperation) {
    EXPECT_THROW(ThreadSafeFasterList<int>(nullptr), Platform::ArgumentError);
    auto shared = std::make_shared<FasterList<int>>();
    ThreadSafeFasterList<int> l(shared);
    // The four threads add 500 elements apiece. Unguarded adds could overwrite each other's slot
    // or count, and the total would fall short of 2000.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&l] {
            for (int i = 0; i < 500; ++i) l.Add(i);
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(l.Count(), 2000u);
    EXPECT_EQ(shared->Count(), 2000u);
    EXPECT_THROW(l.RemoveAt(5000), std::out_of_range);
    l.Add(1);  // the lock was released after the failure
    l.Clear();
    EXPECT_EQ(l.Count(), 0u);
}

TEST(ReaderWriterLock, EnteringAHeldLockAgainIsAnErrorNotADeadlock) {
    auto lock = ReaderWriterLockSlimEx::Create();
    lock.EnterReadLock();
    EXPECT_THROW(lock.EnterReadLock(), LockRecursionError);
    EXPECT_THROW(lock.EnterWriteLock(), LockRecursionError);
    lock.ExitReadLock();
    // This succeeds after a single ExitReadLock, which shows that the two refused attempts left no
    // hold behind.
    lock.EnterWriteLock();
    EXPECT_THROW(lock.EnterReadLock(), LockRecursionError);
    EXPECT_THROW(lock.EnterWriteLock(), LockRecursionError);
    lock.ExitWriteLock();
    // Leaving a lock that the thread does not hold is reported too.
    EXPECT_THROW(lock.ExitWriteLock(), Platform::InvalidOperationError);

    // An upgradeable reader may take the write lock and return to reading.
    lock.EnterUpgradableReadLock();
    lock.EnterWriteLock();
    EXPECT_TRUE(lock.IsWriteLockHeld());
    lock.ExitWriteLock();
    lock.ExitUpgradableReadLock();

    // Another thread's hold does not count as recursion.
    lock.EnterReadLock();
    std::atomic<bool> read{false};
    std::thread other([&] {
        lock.EnterReadLock();
        read = true;
        lock.ExitReadLock();
    });
    // Joining while this thread still holds the read lock proves that two readers can be inside
    // together. If they excluded each other, the join would hang.
    other.join();
    lock.ExitReadLock();
    EXPECT_TRUE(read);
}
