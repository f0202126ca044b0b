/*
 * Drives a notification service through scheduling, delivery, cancelling and restarts, on a fake
 * clock and a temporary data folder. SetUp installs both before a test builds its engine, and
 * TearDown takes them out again because they are global settings. A restart is played by letting
 * an engine go out of scope and building another over the same folder, so what passes between the
 * two runs is notifications.json. Initialize must be called in each run before a notification is
 * created, while the recorded schedule can be read without it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/notifications/NotificationService.h"
#include "platform/store/DataDirectory.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;

namespace {
class NotificationServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataDirectory::Set(folder.Path());
        Clock::Set(clock);
    }
    void TearDown() override {
        Clock::Reset();
        DataDirectory::Set({});
    }
    NotificationService& NewService() {
        auto* o = SceneObject::Create("notifications");
        return *o->AddComponent<NotificationService>();
    }
    // The group matches the first field of the channel below, which the tests pass to Initialize.
    // Without a repeat interval the notification is delivered once.
    static Notification At(DateTime when, std::string title, std::optional<TimeSpan> repeat = std::nullopt) {
        Notification n;
        n.title = std::move(title);
        n.group = "channel_noti";
        n.deliveryTime = when;
        n.repeatInterval = repeat;
        return n;
    }

    TempFolder folder;
    // Time stands at 10:00 until a test moves it, so the due times in the tests are to be read
    // against that hour.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime(2026, 3, 1, 10, 0, 0));
    const NotificationChannel channel{"channel_noti", "Cygnus", "Newsletter Announcement"};
};
}  // namespace

TEST_F(NotificationServiceTest, RefusesToCreateBeforeInitialisation) {
    Engine engine;
    NotificationService& s = NewService();
    EXPECT_FALSE(s.Initialized());
    // Caught by hand, as the exact message is compared and not just the exception's type.
    try {
        s.CreateNotification();
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Must call Initialize() first.");
    }
    s.Initialize(std::span(&channel, 1));
    EXPECT_TRUE(s.Initialized());
    EXPECT_TRUE(s.CreateNotification().has_value());
}

TEST_F(NotificationServiceTest, WhatIsScheduledSurvivesARestart) {
    {
        Engine engine;
        NotificationService& s = NewService();
        s.Initialize(std::span(&channel, 1));
        Notification n = At(DateTime(2026, 3, 1, 12, 0, 0), "bank", TimeSpan::FromMinutes(60));
        n.smallIcon = "icon_0";
        n.largeIcon = "icon_1";
        n.badgeNumber = 3;
        PendingNotification p = s.ScheduleNotification(n);
        // Changed through the handle after scheduling, so the record has to take in later edits
        // too. The second run checks this flag.
        p.SetReschedule(true);
        s.ScheduleNotification(At(DateTime(2026, 3, 2), "later"));
        // Ids are given in sequence: "later" was scheduled straight after "bank", so its id is one
        // higher. Cancelling it leaves just "bank" for the next run.
        s.CancelNotification(p.Id() + 1);
    }
    EXPECT_NE(ReadFile(folder / "notifications.json").find("\"bank\""), std::string::npos) << "a person can read it";
    Engine engine;
    NotificationService& s = NewService();
    EXPECT_FALSE(s.Initialized()) << "initialisation belongs to a run";
    // Read from the record before this run has called Initialize, and so are the channels below.
    auto scheduled = s.ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].title, "bank");
    EXPECT_EQ(scheduled[0].deliveryTime, DateTime(2026, 3, 1, 12, 0, 0));
    EXPECT_EQ(scheduled[0].repeatInterval, TimeSpan::FromMinutes(60));
    EXPECT_EQ(scheduled[0].smallIcon, "icon_0");
    EXPECT_EQ(scheduled[0].largeIcon, "icon_1");
    EXPECT_EQ(scheduled[0].badgeNumber, 3);
    EXPECT_TRUE(scheduled[0].reschedule);
    EXPECT_EQ(s.Channels(), std::vector<NotificationChannel>{channel});
}

TEST_F(NotificationServiceTest, DeliversWhenDueAndRepeatsAtTheInterval) {
    Engine engine;
    FixedStepDriver driver(engine);
    NotificationService& s = NewService();
    s.Initialize(std::span(&channel, 1));
    std::vector<std::string> delivered;
    // Titles are kept in the order of delivery, which the comparison below depends on.
    s.Delivered.Add([&](const PendingNotification& p) { delivered.push_back(p.GetNotification()->title); });
    s.ScheduleNotification(At(DateTime(2026, 3, 1, 10, 30, 0), "once"));
    s.ScheduleNotification(At(DateTime(2026, 3, 1, 10, 10, 0), "daily", TimeSpan::FromMinutes(20)));

    driver.Step();
    EXPECT_TRUE(delivered.empty());
    clock->Set(DateTime(2026, 3, 1, 10, 40, 0));
    // At 10:40 both are due. "daily" has passed 10:10 and 10:30 but is delivered once, not once
    // for each time passed, and moves on to 10:50. "once" comes first although it was due later
    // than 10:10, because it was scheduled first.
    driver.Step();
    EXPECT_EQ(delivered, (std::vector<std::string>{"once", "daily"}));
    auto scheduled = s.ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].deliveryTime, DateTime(2026, 3, 1, 10, 50, 0)) << "the next repeat still ahead";
    EXPECT_EQ(s.ShownNotifications().size(), 2u);
    // What is shown and what is scheduled are separate lists, so each needs its own call to empty
    // it.
    s.DismissAllNotifications();
    EXPECT_TRUE(s.ShownNotifications().empty());
    s.CancelAllNotifications();
    EXPECT_TRUE(s.ScheduledNotifications().empty());
}

TEST_F(NotificationServiceTest, OneDueWhileTheProgramWasClosedExpiresOnInitialisation) {
    {
        Engine engine;
        NotificationService& s = NewService();
        s.Initialize(std::span(&channel, 1));
        s.ScheduleNotification(At(DateTime(2026, 3, 1, 11, 0, 0), "missed"));
    }
    // The clock moves from 10:00 to 12:00 while no engine exists, so the 11:00 delivery falls
    // between the two runs.
    clock->Set(DateTime(2026, 3, 1, 12, 0, 0));
    Engine engine;
    NotificationService& s = NewService();
    int expired = 0;
    // Added before Initialize, because the event is raised inside that call; no step is run before
    // the count is checked.
    s.Expired.Add([&](const PendingNotification&) { ++expired; });
    s.Initialize(std::span(&channel, 1));
    EXPECT_EQ(expired, 1);
    EXPECT_TRUE(s.ScheduledNotifications().empty());
    ASSERT_EQ(s.ShownNotifications().size(), 1u);
}

TEST_F(NotificationServiceTest, ADamagedRecordIsMovedAsideWithAWarning) {
    // The text stops before the outer closing brace, so it cannot be parsed as JSON.
    WriteFile(folder / "notifications.json", "{\"nextId\": 1, \"channels\": [], \"scheduled\": [{\"id\": \"x\"}]");
    Engine engine;
    LogRecorder log;
    NotificationService& s = NewService();
    EXPECT_TRUE(s.ScheduledNotifications().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "notifications.json is damaged"));
    EXPECT_TRUE(std::filesystem::exists(folder / "notifications.json.corrupt-1"));
    // The damaged file has been renamed, so the file found under the old name below is a new one
    // written by Initialize.
    s.Initialize(std::span(&channel, 1));
    EXPECT_TRUE(std::filesystem::exists(folder / "notifications.json"));
}
