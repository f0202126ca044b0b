// Synchronous operators: each case pushes a script into one or two subjects and compares the
// recorded events. Timed operators and frame streams are in TimeTest and FrameStreamsTest.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/platform/streams/Marbles.h"

using namespace Platform;
using namespace Platform::Rx;
using namespace StreamsTest;

namespace {

// One step of a script: a value, "|" to complete, "#" to fail.
struct Step {
    // Read only when kind is 'v'; the two ending steps ignore it.
    int value = 0;
    char kind = 'v';
};
Step V(int v) { return {v, 'v'}; }
const Step kDone{0, '|'};
const Step kFail{0, '#'};

// Pushes every step as written, even after the stream under test has ended, so a script can check
// that later values are ignored. A '#' step shows up in the recorded events as "#fail".
void Play(Subject<int>& s, const std::vector<Step>& script) {
    for (const Step& st : script) {
        if (st.kind == 'v') s.OnNext(st.value);
        if (st.kind == '|') s.OnCompleted();
        if (st.kind == '#') s.OnError(std::make_exception_ptr(InvalidOperationError("fail")));
    }
}

// One row of the table. op receives the subject's stream and returns the stream to record, so a
// single test body serves every operator. name becomes part of the test's name, so it must be
// unique within the table and use only letters, digits and underscores.
struct UnaryCase {
    const char* name;
    std::function<Observable<int>(Observable<int>)> op;
    std::vector<Step> script;
    Events expected;
};

class UnaryOperators : public testing::TestWithParam<UnaryCase> {};

TEST_P(UnaryOperators, MatchTheirMarbles) {
    const UnaryCase& c = GetParam();
    Subject<int> s;
    auto r = Record<int>();
    // Subscribing has to come before Play: a plain subject does not keep values for later
    // observers, so the script would be lost.
    c.op(s.AsObservable()).Subscribe(r);
    Play(s, c.script);
    EXPECT_EQ(r->events, c.expected);
}

// Several scripts run past the expected end on purpose. In RepeatTwice, Take(1) ends on 1, the
// second cycle picks up 2 from the same subject, and 3 finds nobody listening. Scan without a seed
// passes the first value on unchanged and then adds: 1, 1+2=3, 3+3=6. DistinctUntilChanged
// compares only with the value just before, so 1 1 2 1 1 gives 1 2 1 and not 1 2.
INSTANTIATE_TEST_SUITE_P(
    Table, UnaryOperators,
    testing::Values(
        UnaryCase{"Select", [](Observable<int> o) { return o.Select([](int v) { return v * 10; }); }, {V(1), V(2), kDone},
                  {"0:10", "0:20", "0:|"}},
        UnaryCase{"SelectThrowsBecomesError",
                  [](Observable<int> o) {
                      return o.Select([](int v) {
                          // The exception does not reach the code that pushes the value: it is
                          // sent on as an error that ends the stream, so the 3 that follows is not
                          // recorded.
                          if (v == 2) throw InvalidOperationError("bad value");
                          return v;
                      });
                  },
                  {V(1), V(2), V(3)},
                  {"0:1", "0:#bad value"}},
        UnaryCase{"Where", [](Observable<int> o) { return o.Where([](int v) { return v % 2 == 0; }); },
                  {V(1), V(2), V(3), V(4), kFail}, {"0:2", "0:4", "0:#fail"}},
        UnaryCase{"DistinctUntilChanged", [](Observable<int> o) { return o.DistinctUntilChanged(); },
                  {V(1), V(1), V(2), V(1), V(1), kDone}, {"0:1", "0:2", "0:1", "0:|"}},
        UnaryCase{"StartWith", [](Observable<int> o) { return o.StartWith(std::vector<int>{7, 8}); }, {V(1), kDone},
                  {"0:7", "0:8", "0:1", "0:|"}},
        UnaryCase{"Scan", [](Observable<int> o) { return o.Scan([](int a, int v) { return a + v; }); },
                  {V(1), V(2), V(3), kDone}, {"0:1", "0:3", "0:6", "0:|"}},
        UnaryCase{"ScanWithSeed",
                  [](Observable<int> o) {
                      // The seed itself is not sent. The first result is 100-1=99 and the second
                      // 99-2=97; subtraction also shows that the running value is the first
                      // argument.
                      return o.Scan<int>(100, std::function<int(const int&, const int&)>([](int a, int v) { return a - v; }));
                  },
                  {V(1), V(2)}, {"0:99", "0:97"}},
        UnaryCase{"Take1", [](Observable<int> o) { return o.Take(1); }, {V(5), V(6), kDone}, {"0:5", "0:|"}},
        UnaryCase{"Take0CompletesAtOnce", [](Observable<int> o) { return o.Take(0); }, {V(5)}, {"0:|"}},
        UnaryCase{"TakeEndsEarly", [](Observable<int> o) { return o.Take(3); }, {V(5), kDone}, {"0:5", "0:|"}},
        UnaryCase{"Skip", [](Observable<int> o) { return o.Skip(2); }, {V(1), V(2), V(3), kDone}, {"0:3", "0:|"}},
        UnaryCase{"First", [](Observable<int> o) { return o.First(); }, {V(4), V(5)}, {"0:4", "0:|"}},
        UnaryCase{"FirstOfNothingFails", [](Observable<int> o) { return o.First(); }, {kDone},
                  {"0:#Sequence contains no elements."}},
        UnaryCase{"FirstWithPredicate", [](Observable<int> o) { return o.First([](int v) { return v > 4; }); },
                  {V(4), V(5), V(6)}, {"0:5", "0:|"}},
        UnaryCase{"ConcatAfterCompletion", [](Observable<int> o) { return o.Concat(Return(9)); }, {V(1), kDone},
                  {"0:1", "0:9", "0:|"}},
        UnaryCase{"ConcatStopsOnError", [](Observable<int> o) { return o.Concat(Return(9)); }, {V(1), kFail},
                  {"0:1", "0:#fail"}},
        UnaryCase{"ContinueWithDropsSourceValues", [](Observable<int> o) { return o.ContinueWith(Return(9)); },
                  {V(1), V(2), kDone}, {"0:9", "0:|"}},
        UnaryCase{"ContinueWithLastValue",
                  [](Observable<int> o) { return o.ContinueWith([](int last) { return Return(last * 100); }); },
                  {V(1), V(2), kDone}, {"0:200", "0:|"}},
        UnaryCase{"ContinueWithoutValueCompletes",
                  [](Observable<int> o) { return o.ContinueWith([](int last) { return Return(last); }); }, {kDone},
                  {"0:|"}},
        UnaryCase{"RepeatTwice", [](Observable<int> o) { return o.Take(1).Repeat(2); }, {V(1), V(2), V(3)},
                  {"0:1", "0:2", "0:|"}},
        UnaryCase{"Repeat0IsEmpty", [](Observable<int> o) { return o.Repeat(0); }, {V(1)}, {"0:|"}}),
    [](const testing::TestParamInfo<UnaryCase>& i) { return std::string(i.param.name); });

// NaN compares unequal to itself, so a plain == would let the second NaN through and count 4.
// Treated as equal, the input nan nan 1 1 nan gives nan, 1, nan, which is 3.
TEST(Operators, DistinctUntilChangedTreatsNaNAsEqual) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Subject<double> s;
    int sent = 0;
    s.AsObservable().DistinctUntilChanged().Subscribe([&](double) { ++sent; });
    for (double v : {nan, nan, 1.0, 1.0, nan}) s.OnNext(v);
    EXPECT_EQ(sent, 3);
}

// The Do steps and the subscriber write to the same log, so its order shows that each side effect
// runs before the event is passed on, for values, completion and errors alike.
TEST(Operators, DoFamilyRunsBeforeForwarding) {
    Subject<int> s;
    Events log;
    s.AsObservable()
        .Do([&](int v) { log.push_back("do " + Text(v)); })
        .DoOnCompleted([&] { log.push_back("do |"); })
        .Subscribe([&](int v) { log.push_back("got " + Text(v)); }, [&] { log.push_back("got |"); });
    s.OnNext(1);
    s.OnCompleted();
    EXPECT_EQ(log, (Events{"do 1", "got 1", "do |", "got |"}));

    Subject<int> f;
    f.AsObservable().DoOnError([&](const Error& e) { log.push_back("do #" + DescribeError(e)); }).Subscribe(nullptr, [&](const Error&) {
        log.push_back("got #");
    });
    f.OnError(std::make_exception_ptr(InvalidOperationError("x")));
    EXPECT_EQ(log.back(), "got #");
    EXPECT_EQ(log[log.size() - 2], "do #x");
}

TEST(Operators, MergeCompletesWhenAllInputsHave) {
    Subject<int> a, b;
    auto r = Record<int>();
    a.AsObservable().Merge(b.AsObservable()).Subscribe(r);
    a.OnNext(1);
    b.OnNext(2);
    // One finished input does not end the merged stream: the 3 from b still passes, and completion
    // waits until b has completed as well.
    a.OnCompleted();
    b.OnNext(3);
    EXPECT_EQ(r->events, (Events{"0:1", "0:2", "0:3"}));
    b.OnCompleted();
    EXPECT_EQ(r->events.back(), "0:|");

    Subject<int> c, d;
    auto failed = Record<int>();
    c.AsObservable().Merge(d.AsObservable()).Subscribe(failed);
    // An error, unlike a completion, ends the result at once. The other input is released too, so
    // the value from c is not recorded and c has no observers left.
    d.OnError(std::make_exception_ptr(InvalidOperationError("fail")));
    c.OnNext(1);
    EXPECT_EQ(failed->events, (Events{"0:#fail"}));
    EXPECT_FALSE(c.HasObservers());
}

TEST(Operators, SwitchFollowsTheNewestInnerStream) {
    Subject<Observable<int>> outer;
    Subject<int> first, second;
    auto r = Record<int>();
    outer.AsObservable().Switch().Subscribe(r);
    outer.OnNext(first.AsObservable());
    first.OnNext(1);
    // The new inner stream replaces the old one, which is unsubscribed; that is why the 2 sent
    // next is missing from the result.
    outer.OnNext(second.AsObservable());
    first.OnNext(2);
    second.OnNext(3);
    EXPECT_FALSE(first.HasObservers());
    // The outer stream ending does not end the result while an inner stream is live: 4 still
    // arrives, and completion follows only when second completes.
    outer.OnCompleted();
    second.OnNext(4);
    second.OnCompleted();
    EXPECT_EQ(r->events, (Events{"0:1", "0:3", "0:4", "0:|"}));
}

TEST(Operators, PublishRefCountSharesOneSubscription) {
    int subscriptions = 0;
    Subject<int> s;
    // Defer calls its factory once per subscription, so the counter shows how often the shared
    // stream really subscribes to its source.
    auto source = Defer([&] {
        ++subscriptions;
        return s.AsObservable();
    });
    auto shared = source.Share();
    auto r1 = Record<int>(), r2 = Record<int>();
    auto d1 = shared.Subscribe(r1);
    auto d2 = shared.Subscribe(r2);
    s.OnNext(1);
    EXPECT_EQ(subscriptions, 1);
    // One listener leaving keeps the connection for the other. When the last one leaves, the
    // source is released, and the next Subscribe connects afresh, which takes the counter to 2.
    d1->Dispose();
    s.OnNext(2);
    d2->Dispose();
    EXPECT_FALSE(s.HasObservers());
    shared.Subscribe(Record<int>());
    EXPECT_EQ(subscriptions, 2);
    EXPECT_EQ(r1->events, (Events{"0:1"}));
    EXPECT_EQ(r2->events, (Events{"0:1", "0:2"}));
}

// Subscribing to a published stream does not start the source. The 1 is sent before Connect and
// the 3 after the connection is disposed, so only the 2 gets through.
TEST(Operators, PublishConnectsOnlyWhenAsked) {
    Subject<int> s;
    auto published = s.AsObservable().Publish();
    auto r = Record<int>();
    published.Subscribe(r);
    s.OnNext(1);
    auto connection = published.Connect();
    s.OnNext(2);
    connection->Dispose();
    s.OnNext(3);
    EXPECT_EQ(r->events, (Events{"0:2"}));
}

TEST(Operators, SharedSourceThatEndsWhileConnectingIsNotSeenByLaterListeners) {
    // The hold-the-last-value pattern: a continuation joins after the share connected.
    auto shared = Return(5).Share();
    auto r = Record<int>();
    // Merge subscribes to its inputs in turn. The first one connects the share, and Return sends 5
    // and completes before the second input subscribes. The continuation therefore never receives
    // the 5; if it did, a 6 would be recorded as well.
    shared.Merge(shared.ContinueWith([](int v) { return Return(v + 1); })).Subscribe(r);
    EXPECT_EQ(r->events, (Events{"0:5", "0:|"}));
}

TEST(Operators, SkipUntilAndTakeUntil) {
    Subject<int> s;
    Subject<Unit> gate;
    auto skipped = Record<int>();
    auto taken = Record<int>();
    s.AsObservable().SkipUntil(gate.AsObservable()).Subscribe(skipped);
    s.AsObservable().TakeUntil(gate.AsObservable()).Subscribe(taken);
    s.OnNext(1);
    // A single gate value opens one stream and completes the other, so 2 reaches only skipped and
    // 1 only taken. Both then drop their gate subscription, which the last check confirms.
    gate.OnNext(Unit{});
    s.OnNext(2);
    EXPECT_EQ(skipped->events, (Events{"0:2"}));
    EXPECT_EQ(taken->events, (Events{"0:1", "0:|"}));
    EXPECT_FALSE(gate.HasObservers());
}

TEST(Operators, FactoriesAndDefer) {
    auto r = Record<int>();
    FromSequence(std::vector<int>{1, 2, 3}).Concat(Empty<int>()).Subscribe(r);
    EXPECT_EQ(r->events, (Events{"0:1", "0:2", "0:3", "0:|"}));

    int calls = 0;
    auto deferred = Defer([&] { return Return(++calls); });
    // Creating the deferred stream runs nothing; the two subscriptions below each call the factory
    // once.
    EXPECT_EQ(calls, 0);
    deferred.Subscribe(Record<int>());
    deferred.Subscribe(Record<int>());
    EXPECT_EQ(calls, 2);

    auto failing = Record<int>();
    // The return type is spelled out because a body that only throws would be deduced as void. The
    // exception arrives as an error event instead of escaping from Subscribe.
    Defer([]() -> Observable<int> { throw InvalidOperationError("no stream"); }).Subscribe(failing);
    EXPECT_EQ(failing->events, (Events{"0:#no stream"}));

    auto never = Record<int>();
    Never<int>().Subscribe(never);
    EXPECT_TRUE(never->events.empty());
}

// Return completes inside Subscribe, so resubscribing directly from the completion would nest
// calls once per cycle and exhaust the stack at counts like these. The loop must also notice when
// the listener is done: Repeat() without a count has no end of its own, and only Take(50000) lets
// that Subscribe return.
TEST(Operators, RepeatOfASourceThatEndsInsideSubscribeLoopsWithoutRecursion) {
    auto r = Record<int>();
    Return(1).Repeat(20000).Take(3).Subscribe(r);
    EXPECT_EQ(r->events, (Events{"0:1", "0:1", "0:1", "0:|"}));
    int count = 0;
    Return(1).Repeat().Take(50000).Subscribe([&](int) { ++count; });
    EXPECT_EQ(count, 50000);
    int many = 0;
    Return(1).Repeat(100000).Subscribe([&](int) { ++many; });
    EXPECT_EQ(many, 100000);
}

// Bad input: absent arguments name their parameter.
TEST(Operators, AbsentArgumentsAreArgumentErrorsNamingTheParameter) {
    Subject<int> s;
    Observable<int> o = s.AsObservable();
    // Default-constructed, so it has no source behind it; it stands for an absent stream, both as
    // the object called and as an argument.
    Observable<int> none;
    struct Case {
        const char* param;
        std::function<void()> call;
    };
    // Most rows only build a stream and never subscribe to it, so the arguments must be checked
    // when the operator is called and not at subscription. The dueTime row uses NaN because it
    // makes every ordered comparison false, so a test for a negative duration alone would let it
    // pass.
    std::vector<Case> cases{
        {"source", [&] { none.Select([](int v) { return v; }); }},
        {"source", [&] { none.Subscribe(); }},
        {"selector", [&] { o.Select(std::function<int(const int&)>()); }},
        {"predicate", [&] { o.Where(nullptr); }},
        {"comparer", [&] { o.DistinctUntilChanged(nullptr); }},
        {"accumulator", [&] { o.Scan(nullptr); }},
        {"onNext", [&] { o.Do(std::function<void(const int&)>()); }},
        {"onCompleted", [&] { o.DoOnCompleted(nullptr); }},
        {"second", [&] { o.Concat(none); }},
        {"other", [&] { o.Merge(none); }},
        {"other", [&] { o.ContinueWith(none); }},
        {"other", [&] { o.TakeUntil(none); }},
        {"other", [&] { o.SkipUntil(none); }},
        {"sampler", [&] { o.Sample(none); }},
        {"observer", [&] { o.Subscribe(ObserverPtr<int>()); }},
        {"count", [&] { o.Take(-1); }},
        {"repeatCount", [&] { o.Repeat(-1); }},
        {"observableFactory", [&] { Defer(std::function<Observable<int>()>()); }},
        {"dueTime", [&] { o.Throttle(Duration(std::nan(""))); }},
        {"sources", [&] { Merge(std::vector<Observable<int>>{o, none}); }},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call did not throw. An exception that is not an ArgumentError
            // is not caught here and ends the test before the remaining rows.
            ADD_FAILURE() << "no error for " << c.param;
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

}  // namespace
