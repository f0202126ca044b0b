/*
 * Pushes values into subjects, reactive properties and a reactive collection, and compares
 * everything their subscribers heard, in order, with an expected list. A recorder notes a value as
 * frame and value, completion as "|" and an error as "#" with its message. No driver steps in
 * these tests, so the frame part stays 0. Where several streams or handlers must be ordered
 * against one another, the handlers append text to one shared log instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/platform/streams/Marbles.h"

using namespace Platform;
using namespace Platform::Rx;
using namespace StreamsTest;

namespace {

// The 1 has no listener and is lost. The early subscriber hears 2 and 3 and is disposed before 4;
// the late one hears 3, 4 and the end. The 5 comes after completion and reaches nobody.
TEST(Subject, ForwardsToCurrentSubscribersWithoutReplay) {
    Subject<int> s;
    s.OnNext(1);
    auto early = Record<int>();
    auto sub = s.Subscribe(early);
    s.OnNext(2);
    auto late = Record<int>();
    // The returned handle is dropped, yet the subscription stays live: this recorder still gets 3
    // and 4.
    s.AsObservable().Subscribe(late);
    s.OnNext(3);
    sub->Dispose();
    s.OnNext(4);
    s.OnCompleted();
    s.OnNext(5);
    EXPECT_EQ(early->events, (Events{"0:2", "0:3"}));
    EXPECT_EQ(late->events, (Events{"0:3", "0:4", "0:|"}));
}

// Unlike values, the ending is kept: completion or the error is delivered to whoever subscribes
// afterwards.
TEST(Subject, LateSubscriberToAFinishedSubjectHearsHowItEnded) {
    Subject<int> done;
    done.OnCompleted();
    auto r1 = Record<int>();
    done.Subscribe(r1);
    EXPECT_EQ(r1->events, (Events{"0:|"}));

    Subject<int> failed;
    failed.OnError(std::make_exception_ptr(InvalidOperationError("boom")));
    auto r2 = Record<int>();
    failed.Subscribe(r2);
    EXPECT_EQ(r2->events, (Events{"0:#boom"}));
}

TEST(Subject, SubscriberRemovedDuringDeliveryIsSkippedAtOnce) {
    Subject<int> s;
    // Declared before the first handler, which captures it by reference; it is filled once the
    // second subscription exists.
    DisposablePtr second;
    auto log = std::make_shared<Events>();
    s.AsObservable().Subscribe([&](int v) {
        log->push_back("a" + Text(v));
        // Runs on both deliveries, so the second call disposes a subscription that is already gone
        // and must do nothing.
        if (second) second->Dispose();
    });
    second = s.AsObservable().Subscribe([&](int v) { log->push_back("b" + Text(v)); });
    s.OnNext(1);
    s.OnNext(2);
    // There is no "b1" although b was subscribed when OnNext(1) began: delivery has to check for
    // removal as it goes, not work blindly through a list taken at the start.
    EXPECT_EQ(*log, (Events{"a1", "a2"}));
}

TEST(Subject, StreamsOutliveTheSubjectObject) {
    auto r = Record<int>();
    Observable<int> stream;
    ObserverPtr<int> input;
    DisposablePtr sub;
    {
        Subject<int> s;
        stream = s.AsObservable();
        input = s.AsObserver();
        sub = stream.Subscribe(r);
    }
    // The subject object is already destroyed here. The stream, the observer and the subscription
    // must hold its state between them, or this 7 would be lost or touch dead memory.
    input->OnNext(7);
    sub->Dispose();
    input->OnNext(8);
    EXPECT_EQ(r->events, (Events{"0:7"}));
}

// Starting from 5, writing 5 sends nothing, the first 6 is sent, the second is dropped as equal,
// and the forced 6 goes out although nothing changed.
TEST(ReactiveProperty, SendsCurrentValueThenChangesButNotEqualWrites) {
    ReactiveProperty<int> p(5);
    auto r = Record<int>();
    p.Subscribe(r);
    p.SetValue(5);
    p.SetValue(6);
    p.SetValue(6);
    p.SetValueAndForceNotify(6);
    EXPECT_EQ(r->events, (Events{"0:5", "0:6", "0:6"}));
    EXPECT_EQ(p.Value(), 6);
}

// NaN is unequal to itself, so a plain == test would send both writes. The expected 2 is the
// initial value plus one NaN; the vector case asks the same of a NaN inside a component.
TEST(ReactiveProperty, NaNWrittenTwiceIsSentOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ReactiveProperty<float> p(1.0f);
    int sent = 0;
    p.AsObservable().Subscribe([&](float) { ++sent; });
    p.SetValue(nan);
    p.SetValue(nan);
    EXPECT_EQ(sent, 2);
    ReactiveProperty<Vector3> v;
    int vsent = 0;
    v.AsObservable().Subscribe([&](const Vector3&) { ++vsent; });
    v.SetValue(Vector3(nan, 0, 0));
    v.SetValue(Vector3(nan, 0, 0));
    EXPECT_EQ(vsent, 2);
}

TEST(ReactiveProperty, ReadOnlyViewSharesValueAndStream) {
    ReactiveProperty<int> p(1);
    ReadOnlyReactiveProperty<int> view = p.AsReadOnly();
    const IReadOnlyReactiveProperty<int>& asInterface = view;
    auto r = Record<int>();
    asInterface.AsObservable().Subscribe(r);
    p.SetValue(2);
    EXPECT_EQ(view.Value(), 2);
    EXPECT_EQ(r->events, (Events{"0:1", "0:2"}));
}

// SetValue(2) runs while Subscribe is still handing over the 1. The new subscriber must not miss
// that change, nor hear it twice. The v == 1 test keeps the handler from writing again when the 2
// arrives.
TEST(ReactiveProperty, ChangeMadeInsideTheFirstValueReachesThatSubscriber) {
    ReactiveProperty<int> p(1);
    Events log;
    p.AsObservable().Subscribe([&](int v) {
        log.push_back(Text(v));
        if (v == 1) p.SetValue(2);
    });
    EXPECT_EQ(log, (Events{"1", "2"}));
}

TEST(ReactiveProperty, DisposeCompletesAndLaterSubscribersOnlyComplete) {
    ReactiveProperty<int> p(1);
    auto r = Record<int>();
    p.Subscribe(r);
    p.Dispose();
    // A disposed property still stores writes, as the last check shows, but sends none of them;
    // the late recorder gets the completion without the 3.
    p.SetValue(3);
    auto late = Record<int>();
    p.Subscribe(late);
    EXPECT_EQ(r->events, (Events{"0:1", "0:|"}));
    EXPECT_EQ(late->events, (Events{"0:|"}));
    EXPECT_EQ(p.Value(), 3);
}

TEST(ReactiveCollection, ReportsAddReplaceRemoveAndCount) {
    ReactiveCollection<std::string> c(std::vector<std::string>{"a", "b"});
    Events log;
    c.ObserveAdd().Subscribe([&](const CollectionAddEvent<std::string>& e) { log.push_back("add " + Text(e.Index) + " " + e.Value); });
    c.ObserveReplace().Subscribe([&](const CollectionReplaceEvent<std::string>& e) {
        log.push_back("replace " + Text(e.Index) + " " + e.OldValue + ">" + e.NewValue);
    });
    c.ObserveRemove().Subscribe(
        [&](const CollectionRemoveEvent<std::string>& e) { log.push_back("remove " + Text(e.Index) + " " + e.Value); });
    c.ObserveCountChanged().Subscribe([&](int n) { log.push_back("count " + Text(n)); });
    // The list goes a,b to a,x,b, then z,x,b, then z,x. A replacement changes no count, so it
    // sends no count event. Clear reports removals from the last index down, so that each index is
    // right when it is heard, and then one count for the whole call.
    c.Insert(1, "x");
    c.Set(0, "z");
    c.RemoveAt(2);
    c.Clear();
    EXPECT_EQ(log, (Events{"add 1 x", "count 3", "replace 0 a>z", "remove 2 b", "count 2", "remove 1 x", "remove 0 z",
                           "count 0"}));
    EXPECT_EQ(c.Count(), 0);
}

TEST(ReactiveCollection, BadIndexIsAnArgumentError) {
    ReactiveCollection<int> c;
    c.Add(1);
    try {
        // With one item, index 1 is just past the end. The rejected calls must leave the
        // collection unchanged, hence the final count of 1.
        c.Set(1, 2);
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "index");
    }
    EXPECT_THROW(c.Insert(-1, 0), ArgumentOutOfRangeError);
    EXPECT_THROW(c.RemoveAt(1), ArgumentOutOfRangeError);
    EXPECT_EQ(c.Count(), 1);
}

}  // namespace
