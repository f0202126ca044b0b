/*
 * Checks how disposables behave when they are disposed twice, filled late or emptied early. Most
 * cases use handles that append a name to a shared log, so a single comparison shows both how
 * often and in what order the clean-up ran. The cancellation case counts token callbacks instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/streams/Disposable.h"

using namespace Platform;
using namespace Platform::Rx;

namespace {

// The log is captured by reference and must outlive the handle; the name is copied into the
// action.
DisposablePtr Counting(std::vector<std::string>& log, std::string name) {
    return Disposable::Create([&log, name] { log.push_back(name); });
}

TEST(Disposables, EveryKindIsIdempotent) {
    std::vector<std::string> log;
    auto action = Counting(log, "a");
    action->Dispose();
    action->Dispose();
    EXPECT_EQ(log, std::vector<std::string>{"a"});

    auto single = std::make_shared<SingleAssignmentDisposable>();
    single->SetDisposable(Counting(log, "single"));
    auto serial = std::make_shared<SerialDisposable>();
    serial->SetDisposable(Counting(log, "serial"));
    CompositeDisposable group{Counting(log, "g1")};
    for (int i = 0; i < 2; ++i) {
        single->Dispose();
        serial->Dispose();
        group.Dispose();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"a", "single", "serial", "g1"}));
    Disposable::Empty()->Dispose();
}

TEST(Disposables, SingleAssignmentDisposedBeforeAssignmentDisposesTheLateArrival) {
    std::vector<std::string> log;
    SingleAssignmentDisposable d;
    d.Dispose();
    d.SetDisposable(Counting(log, "late"));
    EXPECT_EQ(log, std::vector<std::string>{"late"});
    // The slot counts as used even though its first content was disposed on arrival, so a second
    // assignment throws.
    EXPECT_THROW(d.SetDisposable(Counting(log, "again")), InvalidOperationError);
}

TEST(Disposables, SerialDisposesThePreviousAndEverythingAfterItsEnd) {
    std::vector<std::string> log;
    SerialDisposable d;
    d.SetDisposable(Counting(log, "1"));
    d.SetDisposable(Counting(log, "2"));
    // Assigning 2 has disposed 1; 2 itself stays live until the Dispose below.
    EXPECT_EQ(log, std::vector<std::string>{"1"});
    d.Dispose();
    d.SetDisposable(Counting(log, "3"));
    EXPECT_EQ(log, (std::vector<std::string>{"1", "2", "3"}));
}

TEST(Disposables, CompositeDisposesInOrderAndTakesLateMembersDownAtOnce) {
    std::vector<std::string> log;
    CompositeDisposable group;
    auto b = Counting(log, "b");
    group.Add(Counting(log, "a"));
    group.Add(b);
    group.Add(Counting(log, "c"));
    // Remove also disposes the member, which is why b leads the log; the second call no longer
    // finds it and returns false.
    EXPECT_TRUE(group.Remove(b));
    EXPECT_FALSE(group.Remove(b));
    EXPECT_EQ(group.Count(), 2u);
    group.Dispose();
    group.Add(Counting(log, "late"));
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c", "late"}));
    EXPECT_THROW(group.Add(nullptr), ArgumentNullError);
}

TEST(Disposables, CancellationHandleCancelsItsToken) {
    CancellationDisposable d;
    auto token = d.Token();
    int calls = 0;
    token.Register([&] { ++calls; });
    EXPECT_FALSE(token.IsCancellationRequested());
    d.Dispose();
    d.Dispose();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_TRUE(d.IsDisposed());
    EXPECT_EQ(calls, 1);
}

}  // namespace
