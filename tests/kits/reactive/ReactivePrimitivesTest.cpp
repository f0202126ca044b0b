/*
 * Exercises the basic stream types by pushing values by hand: a property that is also a stream,
 * subjects whose items carry a tense, and small operators that cache, repeat, filter or rescale.
 * Subscribers append to local vectors or bump counters, and the checks compare these with what was
 * pushed. Delivery is synchronous in all of this, so an expectation can follow a push directly,
 * with no frame step in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "kits/reactive/ObservableEx.h"
#include "kits/reactive/SubjectProperty.h"
#include "kits/reactive/TenseExtensions.h"
#include "kits/reactive/TenseSubject.h"

using namespace ReactiveExtras;
using Platform::Rx::Observable;
using Platform::Rx::Unit;

TEST(SubjectProperty, EverySetEmitsAndLateSubscribersGetOnlyLaterSets) {
    SubjectProperty<int> p;
    EXPECT_FALSE(p.HasValue());
    EXPECT_EQ(p.Value(), 0);

    std::vector<int> early, late;
    auto a = p.AsObservable().Subscribe([&](const int& v) { early.push_back(v); });
    p.SetValue(10);
    auto b = p.AsObservable().Subscribe([&](const int& v) { late.push_back(v); });
    p.OnNext(10);  // the same as a set
    // Setting 10 twice gives two items, so equal values are not filtered out. The late subscriber
    // joined after the first set and is not handed the stored 10.
    EXPECT_EQ(early, (std::vector<int>{10, 10}));
    EXPECT_EQ(late, (std::vector<int>{10}));
    EXPECT_TRUE(p.HasValue());

    // InternalValue replaces the stored value without emitting, so early still holds two items.
    p.InternalValue(7);
    EXPECT_EQ(p.Value(), 7);
    EXPECT_EQ(early.size(), 2u);

    bool completed = false;
    auto c = p.AsObservable().Subscribe([](const int&) {}, [&] { completed = true; });
    p.OnCompleted();
    EXPECT_TRUE(completed);
    p.SetValue(3);  // still stored after the end, delivered to nobody
    EXPECT_EQ(p.Value(), 3);
    EXPECT_EQ(early.size(), 2u);
}

TEST(Tense, WhenFiltersByTenseAndKeepsOrder) {
    TenseSubject<float> subject;
    std::vector<float> done, did;
    auto a = TenseObservableExtensions::WhenDo(subject.AsObservable()).Subscribe([&](const float& v) { done.push_back(v); });
    auto b = TenseObservableExtensions::WhenDid(subject.AsObservable()).Subscribe([&](const float& v) { did.push_back(v); });
    TenseObserverExtensions::Did(subject, 1.0f);
    // A Will item matches neither subscription, so 2 is missing from both lists.
    TenseObserverExtensions::Will(subject, 2.0f);
    TenseObserverExtensions::Did(subject, 3.0f);
    // On takes the tense as an argument; with Tense::Did it acts like the Did helper, so 4 lands
    // in did after 3.
    TenseObserverExtensions::On(subject, 4.0f, Tense::Did);
    EXPECT_TRUE(done.empty());
    EXPECT_EQ(did, (std::vector<float>{1.0f, 3.0f, 4.0f}));
    TenseObserverExtensions::Do(subject, 5.0f);
    EXPECT_EQ(done, (std::vector<float>{5.0f}));
}

TEST(Tense, PlainTensesBecomeUnitValues) {
    TenseSubject<> subject;
    int did = 0, will = 0;
    auto a = TenseObservableExtensions::WhenDid(subject.AsObservable()).Subscribe([&](const Unit&) { ++did; });
    auto b = TenseObservableExtensions::WhenWill(subject.AsObservable()).Subscribe([&](const Unit&) { ++will; });
    TenseObserverExtensions::Do(subject);
    TenseObserverExtensions::Did(subject);
    TenseObserverExtensions::Did(subject);
    EXPECT_EQ(did, 2);
    EXPECT_EQ(will, 0);
    // Sending to a disposed subject is quietly ignored: the Did below neither throws nor raises
    // the count.
    subject.Dispose();
    TenseObserverExtensions::Did(subject);
    EXPECT_EQ(did, 2);
}

TEST(ObservableEx, CacheRemembersTheLatestAndCacheAllEverything) {
    Platform::Rx::Subject<int> source;
    auto cache = ObservableEx::Cache(source.AsObservable());
    auto all = ObservableEx::CacheAll(source.AsObservable());
    std::vector<int> first;
    auto s1 = Observable<int>(cache).Subscribe([&](const int& v) { first.push_back(v); });
    auto s2 = Observable<int>(all).Subscribe([](const int&) {});
    // Before the first item, Value gives the int default 0. That 0 is not emitted, which is why
    // first ends as {1, 2}.
    EXPECT_EQ(cache->Value(), 0);
    source.OnNext(1);
    source.OnNext(2);
    std::vector<int> lateCache, lateAll;
    auto s3 = Observable<int>(cache).Subscribe([&](const int& v) { lateCache.push_back(v); });
    auto s4 = Observable<int>(all).Subscribe([&](const int& v) { lateAll.push_back(v); });
    EXPECT_EQ(first, (std::vector<int>{1, 2}));
    EXPECT_EQ(lateCache, (std::vector<int>{2}));
    EXPECT_EQ(lateAll, (std::vector<int>{1, 2}));
    EXPECT_EQ(all->Value(), 2);
    source.OnCompleted();
    bool completed = false;
    std::vector<int> afterEnd;
    // Replay outlives the source: a subscriber that arrives after completion gets 1 and 2, then
    // the completion signal.
    auto s5 = Observable<int>(all).Subscribe([&](const int& v) { afterEnd.push_back(v); }, [&] { completed = true; });
    EXPECT_EQ(afterEnd, (std::vector<int>{1, 2}));
    EXPECT_TRUE(completed);
}

TEST(ObservableEx, SmallHelpers) {
    std::vector<int> seen;
    // The 2 is the total number of passes, not extra repeats, so three items become six.
    auto s = ObservableEx::Loop(ObservableEx::Returns(std::vector<int>{1, 0, 2}), 2)
                 .Subscribe([&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{1, 0, 2, 1, 0, 2}));

    std::vector<int> zeros, others;
    auto src = ObservableEx::Returns(std::vector<int>{0, 3, 0, 4});
    auto a = ObservableEx::IsDefault(src).Subscribe([&](const int& v) { zeros.push_back(v); });
    // An item must differ from the default both itself and after the selector. Of 0, 3, 0, 4 the
    // zeros fail although 0 - 4 is -4, and 4 fails because 4 - 4 is 0, which leaves 3.
    auto b = ObservableEx::IsNotDefault(src, [](const int& v) { return v - 4; }).Subscribe([&](const int& v) { others.push_back(v); });
    EXPECT_EQ(zeros, (std::vector<int>{0, 0}));
    EXPECT_EQ(others, (std::vector<int>{3}));

    std::vector<float> ranged;
    // Range clamps to the limits and rescales to 0..1: 1.5 becomes (1.5 - 1) / (2 - 1) = 0.5,
    // while 0 and 3 fall outside and give 0 and 1.
    auto c = ObservableEx::Range(ObservableEx::Returns(std::vector<float>{0.0f, 1.0f, 1.5f, 3.0f}), 1.0f, 2.0f)
                 .Subscribe([&](const float& v) { ranged.push_back(v); });
    EXPECT_EQ(ranged, (std::vector<float>{0.0f, 0.0f, 0.5f, 1.0f}));
}
