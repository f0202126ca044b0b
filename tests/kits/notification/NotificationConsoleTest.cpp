/*
 * Follows a NotificationConsole from start to delivery against a real NotificationService, with a
 * fake clock and an engine stepped by hand. The first step runs the console's start, which
 * registers the channels and clears leftovers. After that, losing focus or pausing schedules the
 * automatic structures, and UpdateDeliveryTimeBy schedules the others on request. Results are read
 * from the service's scheduled and shown lists. Custom structures are assigned before that first
 * step.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "kits/common/Random.h"
#include "kits/notification/NotificationConsole.h"
#include "kits/notification/NotificationUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Drivers.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/notifications/NotificationService.h"
#include "platform/store/DataDirectory.h"
#include "tests/platform/store/TempFolder.h"

using namespace Platform;
using namespace Velmo::Common::LocalNotification;

namespace {
// Members are destroyed in reverse order, so the driver goes before the engine it refers to, and
// the engine before the temporary folder. The service and console are plain pointers to components
// on one scene object.
class NotificationConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Data directory and clock are global and are set before the components are added, so
        // nothing reads the real time or the real folder.
        DataDirectory::Set(folder.Path());
        Clock::Set(clock);
        auto* o = SceneObject::Create("notifications");
        service = o->AddComponent<NotificationService>();
        console = o->AddComponent<NotificationConsole>();
        // Counts the console's update events, which lets a test tell how many scheduling runs took
        // place.
        console->onUpdateDeliveryTime.Add([this] { ++raised; });
    }
    void TearDown() override {
        // Undoes the global settings; otherwise the fake clock would leak into later tests.
        Clock::Reset();
        DataDirectory::Set({});
    }
    // Sends two events, focus lost and then paused, and the console reacts to each. ComeBack
    // undoes them in the opposite order.
    void GoToBackground() {
        engine.SetFocused(false);
        engine.SetPaused(true);
    }
    void ComeBack() {
        engine.SetPaused(false);
        engine.SetFocused(true);
    }

    TempFolder folder;
    // The 750 milliseconds are there to show that delivery times are cut to whole seconds.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>(DateTime(2026, 3, 1, 10, 20, 30, 750));
    Engine engine;
    FixedStepDriver driver{engine};
    NotificationService* service = nullptr;
    NotificationConsole* console = nullptr;
    int raised = 0;
};
}  // namespace

TEST_F(NotificationConsoleTest, StartBackgroundForegroundTimeline) {
    // Prepares a leftover from an earlier session, an old channel and a scheduled notification,
    // for the console's start to clear away.
    service->Initialize(std::vector<NotificationChannel>{{"old", "x", "y"}});
    service->ScheduleNotification(*service->CreateNotification());

    driver.Step();  // start: channels registered, leftovers cleared
    EXPECT_TRUE(service->Initialized());
    EXPECT_TRUE(service->ScheduledNotifications().empty());
    auto channels = service->Channels();
    ASSERT_EQ(channels.size(), 4u);
    EXPECT_EQ(channels[1], (NotificationChannel{"channel_repeat", "Nova", "Daily Newsletter"}));
    EXPECT_EQ(channels[3], (NotificationChannel{"channel_noti", "Cygnus", "Newsletter Announcement"}));

    GoToBackground();
    EXPECT_EQ(raised, 2) << "focus lost and pause each schedule";
    auto scheduled = service->ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u) << "the second run cleared what the first scheduled";
    EXPECT_EQ(scheduled[0].group, "channel_repeat");
    EXPECT_EQ(scheduled[0].deliveryTime, DateTime(2026, 3, 2, 10, 20, 30)) << "a day from now, to the second";
    // 1440 minutes is one day, so the repeat interval equals the first delay.
    EXPECT_EQ(scheduled[0].repeatInterval, TimeSpan::FromMinutes(1440));
    EXPECT_EQ(scheduled[0].smallIcon, "icon_0");
    EXPECT_EQ(scheduled[0].largeIcon, "icon_1");
    EXPECT_EQ(scheduled[0].badgeNumber, std::nullopt);
    EXPECT_FALSE(scheduled[0].reschedule);
    EXPECT_EQ(scheduled[0].title, "");
    // The console keeps its own record of the time, which must agree with the service's.
    EXPECT_EQ(console->DateTimes()[0], DateTime(2026, 3, 2, 10, 20, 30));

    // Coming back removes what was scheduled, so a player who is already in the app is not
    // notified.
    ComeBack();
    EXPECT_TRUE(service->ScheduledNotifications().empty());
    EXPECT_TRUE(service->ShownNotifications().empty());
    driver.Step(2);
}

TEST_F(NotificationConsoleTest, UpdateDeliveryTimeByChannelId) {
    driver.Step();
    // An explicit number of minutes overrides the structure's own value: 10:20:30 plus 30 gives
    // 10:50:30.
    console->UpdateDeliveryTimeBy("channel_noti", 30);
    console->UpdateDeliveryTimeBy("channel_noti", -1);
    console->UpdateDeliveryTimeBy("channel_repeat", 30);  // automatic: left alone
    auto scheduled = service->ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 2u) << "each call adds one; nothing is cancelled first";
    EXPECT_EQ(scheduled[0].group, "channel_noti");
    EXPECT_EQ(scheduled[0].deliveryTime, DateTime(2026, 3, 1, 10, 50, 30));
    EXPECT_EQ(scheduled[0].repeatInterval, std::nullopt);
    EXPECT_EQ(scheduled[1].deliveryTime, DateTime(2026, 3, 1, 12, 20, 30)) << "-1: the structure's own 120 minutes";

    // The recorder has to exist before the call whose warning it captures.
    LogRecorder log;
    console->UpdateDeliveryTimeBy("channel_nope", 30);
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              std::vector<std::string>{"id: channel_nope not exist! please check again!"});
    EXPECT_EQ(service->ScheduledNotifications().size(), 2u);
    // An unknown text id only logs a warning, but an index past the end throws.
    EXPECT_THROW(console->UpdateDeliveryTimeBy(3, 30), std::out_of_range);
}

TEST_F(NotificationConsoleTest, TheFirstStructureWithAnIdWinsAndRepeatsUseTheCustomMinutes) {
    // Two structures share an id on purpose. They differ in type, minutes and text, so the result
    // shows which one was used.
    console->structures = {{TypeNoti::Repeat, "twin", 10, false, {{"first", "a"}}},
                           {TypeNoti::OnceTime, "twin", 20, false, {{"second", "b"}}}};
    driver.Step();
    console->UpdateDeliveryTimeBy("twin", 45);
    auto scheduled = service->ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].title, "first");
    EXPECT_EQ(scheduled[0].body, "a");
    // The custom 45 replaces the structure's 10 for the interval too, not just for the first
    // delivery, and the console's own record follows.
    EXPECT_EQ(scheduled[0].repeatInterval, TimeSpan::FromMinutes(45));
    EXPECT_EQ(console->TimeSpans()[0], TimeSpan::FromMinutes(45));
}

TEST_F(NotificationConsoleTest, BeforeStartNothingIsScheduled) {
    LogRecorder log;
    // The lost focus event is skipped quietly before start, while the direct call further down
    // throws.
    engine.SetFocused(false);  // start has not run: the service is not initialised
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(service->ScheduledNotifications().empty());
    try {
        console->UpdateDeliveryTimeBy("channel_noti", 5);
        FAIL();
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Must call Initialize() first.");
    }
}

TEST_F(NotificationConsoleTest, TextsAreDrawnFromTheStructure) {
    console->structures = {{TypeNoti::OnceTime, "two", 5, false, {{"a", ""}, {"b", ""}}},
                           {TypeNoti::OnceTime, "one", 5, false, {{"only", "x"}}},
                           {TypeNoti::OnceTime, "none", 5, false, {}}};
    driver.Step();
    // The texts are drawn from the shared generator, so a fixed seed makes the counts repeatable.
    // An even split of 200 is 100 each, and the limit of 70 lies about four standard deviations
    // below that.
    Velmo::Common::Rand::ThreadSafe().Reinitialise(2024);
    for (int i = 0; i < 200; ++i) console->UpdateDeliveryTimeBy("two", 5);
    std::map<std::string, int> counts;
    for (const auto& n : service->ScheduledNotifications()) ++counts[n.title];
    EXPECT_GT(counts["a"], 70);
    EXPECT_GT(counts["b"], 70);
    // Empties the list so that the next check sees only the two new entries.
    service->CancelAllNotifications();

    console->UpdateDeliveryTimeBy("one", 5);
    console->UpdateDeliveryTimeBy("none", 5);
    auto scheduled = service->ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled[0].title, "only");
    EXPECT_EQ(scheduled[1].title, "") << "no texts still schedules an empty notification";

    try {
        NotificationUtility::PickRandom(nullptr);
        FAIL();
    } catch (const ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "collection");
    }
}

TEST_F(NotificationConsoleTest, CancelsOnePendingItemAndFollowsDeliveries) {
    driver.Step();
    console->UpdateDeliveryTimeBy("channel_noti", 1);
    // The id is read back from the service, since the scheduling call does not hand one to the
    // test. It is optional and only set once scheduled.
    auto id = service->ScheduledNotifications().at(0).id;
    console->CancelPendingNotificationItem(PendingNotification(Ref<NotificationService>(service), *id));
    EXPECT_TRUE(service->ScheduledNotifications().empty());
    // A default-constructed item refers to no service, so cancelling it is an error and not a
    // silent no-op.
    EXPECT_THROW(console->CancelPendingNotificationItem(PendingNotification()), InvalidOperationError);

    console->UpdateDeliveryTimeBy("channel_event", 1);
    // Moves past the one-minute delay, so the notification is due when the steps run.
    clock->Advance(TimeSpan::FromMinutes(2));
    driver.Step(3);  // delivered: the console's routine waits a frame and ends
    EXPECT_EQ(service->ShownNotifications().size(), 1u);
}

TEST_F(NotificationConsoleTest, StructuresComeFromSceneData) {
    // Looked up by its full registered name, the way scene data refers to the type.
    const TypeInfo* info = TypeRegistry::Instance().Find("Velmo.Common.LocalNotification.NotificationConsole");
    ASSERT_NE(info, nullptr);
    ReadContext ctx("test.json");
    // The JSON keys have to be spelled exactly as the registered fields, and the fields are read
    // before the first step so that start already sees the new structure. The automatic flag is
    // what makes going to the background schedule it.
    info->ReadFields(console, nlohmann::json::parse(R"({"structures": [
        {"type": 1, "chanel": "daily", "minute": 60, "autoSchedule": true,
         "datas": [{"title": "Come back", "message": "Your fish misses you"}]}]})"),
                     ctx);
    driver.Step();
    GoToBackground();
    auto scheduled = service->ScheduledNotifications();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].title, "Come back");
    EXPECT_EQ(scheduled[0].body, "Your fish misses you");
    // Type 1 is a repeating entry, so its 60 minutes also become the interval.
    EXPECT_EQ(scheduled[0].repeatInterval, TimeSpan::FromMinutes(60));
}
